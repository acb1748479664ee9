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
#include "engine/io/FileStore.h"
#include "engine/platform/ProcessLauncher.h"
#include "engine/render/SpriteLibrary.h"
#include "game/content/BackgroundSounds.h"
#include "game/content/GameSetup.h"
#include "game/save/SerialisationManager.h"
#include "platform/DataFolderLock.h"
#include "platform/PosixFileStore.h"
#include "platform/desktop/PosixProcessLauncher.h"
#include "platform/headless/CommandLine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"
#ifdef OATVALE_HAS_WINDOW
#include "platform/sdl/AudioModule.h"
#include "platform/sdl/GraphicsModule.h"
#include "platform/sdl/TextRasterizer.h"
#endif

namespace {

// Whether a headless run takes pictures (a screenshot flag or script command).
bool WantsPictures(const platform::LaunchOptions& options, const std::optional<platform::Script>& script) {
    bool wants = options.screenshot.has_value();
    if (script)
        for (const auto& c : script->Commands()) wants = wants || c.kind == platform::ScriptCommand::Kind::Screenshot;
    return wants;
}

#ifdef OATVALE_HAS_WINDOW
// Headless runs draw only for screenshots: the graphics module and its offscreen GPU renderer are
// loaded when a picture is asked for, before the scene is built so model pictures made at start-up
// are real ones. Without the module the run goes on without pictures.
std::unique_ptr<engine::Renderer> HeadlessRenderer(const platform::LaunchOptions& options,
                                                   const std::optional<platform::Script>& script,
                                                   platform::GraphicsModule& graphics) {
    if (!WantsPictures(options, script)) return std::make_unique<platform::NullRenderer>();
    if (auto offscreen = graphics.MakeOffscreenRenderer()) return offscreen;
    const std::string why = "cannot draw pictures: " + graphics.Error();
    engine::Log::Error(why);
    return std::make_unique<platform::NullRenderer>(why);
}
#else
std::unique_ptr<engine::Renderer> HeadlessRenderer(const platform::LaunchOptions& options,
                                                   const std::optional<platform::Script>& script) {
    if (WantsPictures(options, script)) return std::make_unique<platform::NullRenderer>("this build draws nothing");
    return std::make_unique<platform::NullRenderer>();
}
#endif

// "--script -" reads the script from standard input as it is played.
bool ScriptFromInput(const platform::LaunchOptions& options) { return options.script && *options.script == "-"; }

int Run(const platform::LaunchOptions& options, const std::optional<platform::Script>& script) {
    engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
    engine::ProcessLauncher::Install(std::make_unique<platform::PosixProcessLauncher>());
    engine::PlatformServices::Configure(options.dataDir.value_or(engine::PlatformServices::DefaultDataFolder()),
                                        options.lang.value_or(engine::PlatformServices::SystemLanguage()));
    const std::string& dataFolder = engine::PlatformServices::DataFolder();
    {
        std::error_code ec;
        std::filesystem::create_directories(dataFolder, ec);
    }
    // Before anything in the folder is read or written: a second game on it would load the
    // first's farm, and each would write its own over the other's.
    const platform::DataFolderLock lock(dataFolder);
    if (lock.Result() == platform::DataFolderLock::Outcome::HeldElsewhere) {
        const std::string message = platform::DataFolderLock::HeldElsewhereMessage(dataFolder);
        std::fprintf(stderr, "oatvale: %s\n", message.c_str());
#ifdef OATVALE_HAS_WINDOW
        if (!options.headless) platform::GraphicsModule().ShowMessage("Oatvale", message);
#endif
        return 1;
    }
    // The developer's lines go to the data folder's log; a release build's console shows errors only.
    engine::Log::OpenFile(dataFolder + "/oatvale.log");
#ifdef NDEBUG
    engine::Log::SetEchoDebug(false);
#endif
    if (lock.Result() == platform::DataFolderLock::Outcome::Unavailable)
        engine::Log::Error(lock.Error() + "; a second Oatvale on this data folder would not be noticed");
    else
        for (const std::string& folder : {dataFolder, oatvale::SerialisationManager::FolderPath()})
            engine::FileStore::Current().RemoveStaleTemporaries(folder);
    engine::WallClock::Start(options.headless ? engine::WallClock::Mode::GameTime : engine::WallClock::Mode::RealTime,
                             options.now.value_or(engine::DateTime::LocalNow()));

    // A window plays sound: it is made on a worker while the window opens.
    oatvale::BackgroundSounds sounds;
#ifdef OATVALE_HAS_WINDOW
    if (!options.headless) {
        platform::GraphicsModule::SkipComposeTable();
        sounds.Start();
    }
#endif
    engine::Engine engine(engine::Engine::Config{options.seed, options.width, options.height});
#ifdef OATVALE_HAS_WINDOW
    // Texts are measured with the real font in every run, so layouts never depend on whether
    // pictures are drawn.
    platform::TextRasterizer textMeasure;
#endif

    // Nothing registered needs the window or the renderer; a window's pictures are painted on a
    // worker while SDL and the GL driver load.
    oatvale::GameSetup::Register(engine.GetScene());
    if (!options.headless) engine::SpriteLibrary::PaintInBackground();

    // The renderer exists before the scene is built: start-up code may already draw pictures.
#ifdef OATVALE_HAS_WINDOW
    platform::GraphicsModule graphics;  // the window's and the renderer's code
#endif
    std::unique_ptr<platform::FrameSink> sink;
    std::unique_ptr<engine::Renderer> headlessRenderer;
#ifdef OATVALE_HAS_WINDOW
    if (options.headless) headlessRenderer = HeadlessRenderer(options, script, graphics);
    platform::FrameSink* window = nullptr;
    // Only a window plays sound; headless runs record what would play.
    platform::AudioModule audio;
    if (!options.headless) {
        audio.LoadInBackground();  // beside SDL's and Mesa's loading, not after it
        std::string error;
        auto w = graphics.OpenWindow(engine, options.width, options.height, error);
        if (!w) {
            std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
            engine::SpriteLibrary::Clear();  // waits for the painting worker, which reads statics
            return 1;
        }
        window = w.get();
        sink = std::move(w);
    }
#else
    if (options.headless) headlessRenderer = HeadlessRenderer(options, script);
    if (!options.headless) {
        std::fprintf(stderr, "this build has no window; run with --headless\n");
        return 1;
    }
#endif
    if (!sink) sink = std::make_unique<platform::HeadlessDriver>(engine, options.dt, std::move(headlessRenderer));

    engine.GetScene().Build();
#ifdef OATVALE_HAS_WINDOW
    // The device is installed once the sounds are in, before any frame can play one (building
    // the farm plays none), so the sounds' worker and the sound module's loading have had the
    // window's opening and the farm's build to finish in.
    if (!options.headless) {
        sounds.Install();
        engine::Audio::SetBackend(audio.Open());
    }
#endif

    int code = 0;
    try {
        if (ScriptFromInput(options)) {
            const platform::Script none;
            platform::ScriptRunner runner(none, *sink, options.height);
            runner.RunStream(std::cin, options.frames);
        } else if (script) {
            platform::ScriptRunner runner(*script, *sink, options.height);
            runner.Run(options.frames);
        } else if (options.frames && window) {
            // A window given a number of frames still answers the mouse, its wheel and fingers.
#ifdef OATVALE_HAS_WINDOW
            for (int64_t i = 0; i < *options.frames; ++i)
                if (!graphics.RunLiveFrame(*window)) break;
#endif
        } else if (options.frames || options.headless) {
            const int64_t frames = options.frames.value_or(1);
            for (int64_t i = 0; i < frames; ++i)
                if (!sink->RunFrame({})) break;
        } else {
#ifdef OATVALE_HAS_WINDOW
            while (graphics.RunLiveFrame(*window)) {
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
    // A save that failed anywhere in the run fails it, even if a later one went through.
    oatvale::SerialisationManager::FinishWrites();
    if (const auto& why = oatvale::SerialisationManager::FirstFailure()) {
        std::fprintf(stderr, "the farm could not be saved: %s\n", why->c_str());
        code = 1;
    }
    try {
        if (options.dumpState) sink->Dump(*options.dumpState);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot write the state dump: %s\n", e.what());
        code = 1;
    }
    try {
        if (options.screenshot) sink->Screenshot(*options.screenshot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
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
