#include "platform/GameStartup.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/io/FileStore.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/audio/Audio.h"
#include "game/content/GameSetup.h"
#include "platform/FrameSink.h"
#include "platform/ScriptRunner.h"

namespace platform {

GameStartup::GameStartup(const LaunchOptions& options, const std::optional<Script>& script, StartupBackend& backend)
    : options_(options), script_(script), backend_(backend) {}

GameStartup::~GameStartup() {
    backend_.Close();
    engine_.reset();
}

int GameStartup::Run() {
    if (const auto stop = Start()) return *stop;
    const int code = Play();
    Stop();
    return code;
}

// Before anything in the folder is read or written: a second game on it would load the first's
// farm, and each would write its own over the other's.
std::optional<int> GameStartup::ClaimDataFolder(const std::string& folder) {
    {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    lock_.emplace(folder);
    if (lock_->Result() == DataFolderLock::Outcome::HeldElsewhere) {
        const std::string message = DataFolderLock::HeldElsewhereMessage(folder);
        std::fprintf(stderr, "oatvale: %s\n", message.c_str());
        backend_.ShowProblem(message);
        return 1;
    }
    // The developer's lines go to the data folder's log.
    engine::Log::OpenFile(folder + "/oatvale.log");
    return std::nullopt;
}

std::optional<int> GameStartup::Start() {
    engine::PlatformServices::Configure(options_.dataDir.value_or(backend_.DefaultDataFolder()),
                                        options_.lang.value_or(engine::PlatformServices::SystemLanguage()));
    const std::string& dataFolder = engine::PlatformServices::DataFolder();
    if (backend_.KeepsFolderOnDisk())
        if (const auto stop = ClaimDataFolder(dataFolder)) return stop;
    // A release build's console shows errors only.
#ifdef NDEBUG
    engine::Log::SetEchoDebug(false);
#endif
    if (lock_) {
        if (lock_->Result() == DataFolderLock::Outcome::Unavailable)
            engine::Log::Error(lock_->Error() + "; a second Oatvale on this data folder would not be noticed");
        else
            for (const std::string& folder : {dataFolder, oatvale::GameSetup::SaveFolder()})
                engine::FileStore::Current().RemoveStaleTemporaries(folder);
    }
    engine::WallClock::Start(backend_.ClockMode(), options_.now.value_or(engine::DateTime::LocalNow()));

    backend_.BeforeEngine();
    if (backend_.PlaysSound()) oatvale::GameSetup::StartSounds();
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Config{options_.seed, options_.width, options_.height});
    if (const auto stop = backend_.EngineMade(*engine_)) return stop;

    oatvale::GameSetup::Register(engine_->GetScene());
    if (const auto stop = backend_.Open(*engine_)) return stop;
    // A hook left out would do nothing without a word: the start fails naming it instead.
    oatvale::GameSetup::RequireHooks(engine_->GetScene());
    engine_->GetScene().Build();
    // The sounds go in before any frame can play one (building the farm plays none), so their
    // worker has had the window's opening and the farm's build to finish in.
    if (backend_.PlaysSound()) oatvale::GameSetup::InstallSounds();
    backend_.Built(*engine_);
    return std::nullopt;
}

int GameStartup::Play() {
    FrameSink& sink = backend_.Sink();
    const int height = backend_.ScriptHeight(options_.height);
    int code = 0;
    try {
        if (options_.script && *options_.script == "-") {  // read from standard input as it is played
            const Script none;
            ScriptRunner runner(none, sink, height);
            runner.RunStream(std::cin, options_.frames);
        } else if (script_) {
            ScriptRunner runner(*script_, sink, height);
            runner.Run(options_.frames);
        } else if (!backend_.PlayLive(options_.frames)) {
            const int64_t frames = options_.frames.value_or(1);
            for (int64_t i = 0; i < frames; ++i)
                if (!sink.RunFrame({})) break;
        }
    } catch (const ScriptRunError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    } catch (const ScriptError& e) {  // a bad line of a script read as it is played
        std::fprintf(stderr, "%s\n", e.what());
        code = 2;
    }

    // Leaving is the phone going to the background: the game saves.
    sink.Pause(true);
    // A save that failed anywhere in the run fails it, even if a later one went through.
    oatvale::GameSetup::FinishSaves();
    backend_.Saved();
    if (const auto why = oatvale::GameSetup::SaveFailure()) {
        std::fprintf(stderr, "the farm could not be saved: %s\n", why->c_str());
        code = 1;
    }
    try {
        if (options_.dumpState) sink.Dump(*options_.dumpState);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot write the state dump: %s\n", e.what());
        code = 1;
    }
    try {
        if (options_.screenshot) sink.Screenshot(*options_.screenshot);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    backend_.Ended(code);
    return code;
}

void GameStartup::Stop() {
    oatvale::GameSetup::Shutdown();
    engine::Audio::SetBackend(nullptr);
    engine::Log::CloseFile();
}

}  // namespace platform
