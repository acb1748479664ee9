// The oatvale executable: parses the command line, sets up the engine and the game, and runs a
// window or the headless driver. Exit codes: 0 done, 2 bad arguments or script (before any frame),
// 1 any other failure.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/WallClock.h"
#include "engine/audio/Audio.h"
#include "engine/render/SpriteLibrary.h"
#include "game/content/BackgroundSounds.h"
#include "game/content/GameSetup.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"
#ifdef OATVALE_HAS_WINDOW
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/AudioModule.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/sdl/TextRasterizer.h"
#endif

namespace {

// Headless runs draw only for screenshots: the offscreen GPU renderer starts when a picture is
// asked for, before the scene is built so model pictures made at start-up are real ones.
std::unique_ptr<engine::Renderer> HeadlessRenderer(const platform::LaunchOptions& options,
                                                   const std::optional<platform::Script>& script) {
    bool wantsPictures = options.screenshot.has_value();
    if (script)
        for (const auto& c : script->Commands())
            wantsPictures = wantsPictures || c.kind == platform::ScriptCommand::Kind::Screenshot;
#ifdef OATVALE_HAS_WINDOW
    if (wantsPictures) {
        auto offscreen = std::make_unique<platform::OffscreenRenderer>();
        offscreen->Start();  // logs why when it cannot; the run goes on without pictures
        return offscreen;
    }
#else
    (void)wantsPictures;  // a build without GL draws nothing
#endif
    return std::make_unique<platform::NullRenderer>();
}

// "--script -" reads the script from standard input as it is played.
bool ScriptFromInput(const platform::LaunchOptions& options) { return options.script && *options.script == "-"; }

int Run(const platform::LaunchOptions& options, const std::optional<platform::Script>& script) {
    engine::PlatformServices::Configure(options.dataDir.value_or(engine::PlatformServices::DefaultDataFolder()),
                                        options.lang.value_or(engine::PlatformServices::SystemLanguage()));
    // The developer's lines go to the data folder's log; a release build's console shows errors only.
    {
        std::error_code ec;
        std::filesystem::create_directories(engine::PlatformServices::DataFolder(), ec);
        engine::Log::OpenFile(engine::PlatformServices::DataFolder() + "/oatvale.log");
    }
#ifdef NDEBUG
    engine::Log::SetEchoDebug(false);
#endif
    engine::WallClock::Start(options.headless ? engine::WallClock::Mode::GameTime : engine::WallClock::Mode::RealTime,
                             options.now.value_or(engine::DateTime::LocalNow()));

    // A window plays sound: it is made on a worker while the window opens.
    oatvale::BackgroundSounds sounds;
#ifdef OATVALE_HAS_WINDOW
    if (!options.headless) sounds.Start();
#endif
    engine::Engine engine(engine::Engine::Config{options.seed, options.width, options.height});
#ifdef OATVALE_HAS_WINDOW
    // Texts are measured with the real font in every run, so layouts never depend on whether
    // pictures are drawn.
    platform::TextRasterizer textMeasure;
#endif

    // The renderer exists before the scene is built: start-up code may already draw pictures.
    std::unique_ptr<platform::FrameSink> sink;
    std::unique_ptr<engine::Renderer> headlessRenderer;
    if (options.headless) headlessRenderer = HeadlessRenderer(options, script);
#ifdef OATVALE_HAS_WINDOW
    platform::SdlWindowDriver* window = nullptr;
    // Only a window plays sound; headless runs record what would play.
    platform::AudioModule audio;
    if (!options.headless) {
        auto w = std::make_unique<platform::SdlWindowDriver>(engine, options.width, options.height);
        if (!w->Ok()) {
            std::fprintf(stderr, "cannot open a window: %s\n", w->Error().c_str());
            return 1;
        }
        window = w.get();
        sink = std::move(w);
    }
#else
    if (!options.headless) {
        std::fprintf(stderr, "this build has no window; run with --headless\n");
        return 1;
    }
#endif
    if (!sink) sink = std::make_unique<platform::HeadlessDriver>(engine, options.dt, std::move(headlessRenderer));

    oatvale::GameSetup::Register(engine.GetScene());
#ifdef OATVALE_HAS_WINDOW
    // The device is installed once the sounds are in, before any frame can play one.
    if (!options.headless) {
        sounds.Install();
        engine::Audio::SetBackend(audio.Open());
    }
#endif
    // A window shows the pictures: they are painted on a worker while the farm loads.
    if (!options.headless) engine::SpriteLibrary::PaintInBackground();
    engine.GetScene().Build();

    int code = 0;
    try {
        if (ScriptFromInput(options)) {
            const platform::Script none;
            platform::ScriptRunner runner(none, *sink, options.height);
            runner.RunStream(std::cin, options.frames);
        } else if (script) {
            platform::ScriptRunner runner(*script, *sink, options.height);
            runner.Run(options.frames);
        } else if (options.frames || options.headless) {
            const int64_t frames = options.frames.value_or(1);
            for (int64_t i = 0; i < frames; ++i)
                if (!sink->RunFrame({})) break;
        } else {
#ifdef OATVALE_HAS_WINDOW
            while (window->RunLiveFrame()) {
            }
#endif
        }
    } catch (const platform::ScriptRunError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    } catch (const platform::ScriptError& e) {  // a bad line of a script read as it is played
        std::fprintf(stderr, "%s\n", e.what());
        code = 2;
    }

    // Leaving is the phone going to the background: the game saves.
    sink->Pause(true);
    try {
        if (options.dumpState) sink->Dump(*options.dumpState);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot write the state dump: %s\n", e.what());
        code = 1;
    }
    if (options.screenshot) sink->Screenshot(*options.screenshot);
    oatvale::GameSetup::Shutdown();
    engine::Audio::SetBackend(nullptr);
    engine::Log::CloseFile();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    platform::LaunchOptions options;
    std::optional<platform::Script> script;
    if (const auto stop = platform::CommandLine::Read(argc, argv, options, script)) return *stop;
    try {
        return Run(options, script);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "oatvale: %s\n", e.what());
        return 1;
    }
}
