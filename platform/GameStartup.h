#pragma once
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "platform/DataFolderLock.h"
#include "platform/LaunchOptions.h"
#include "platform/Script.h"
#include "platform/StartupBackend.h"

namespace platform {

// The one start-up of every build, the desktop window, headless runs and the page alike: the
// data folder, the log, the clock, the engine, the game's registration and the scene, in that
// order, with the build's own parts asked of its StartupBackend; then the harness run and what it
// leaves behind (the save, the state dump, the screenshot) and the exit code.
class GameStartup {
public:
    // The options, the script and the backend outlive this.
    GameStartup(const LaunchOptions& options, const std::optional<Script>& script, StartupBackend& backend);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // Start, Play and Stop: a whole desktop run. Exit codes: 0 done, 1 any failure, 2 a bad line
    // of a script read as it is played.
    int Run();
    // Everything up to the first frame; an exit code when the game cannot start.
    std::optional<int> Start();
    // The script, the input stream, the counted frames or the live window to their end, then the
    // leaving save, the dump and the screenshot.
    int Play();
    // The process is leaving: the services stop and the log closes.
    void Stop();

    engine::Engine& GetEngine() { return *engine_; }

private:
    std::optional<int> ClaimDataFolder(const std::string& folder);

    const LaunchOptions& options_;
    const std::optional<Script>& script_;
    StartupBackend& backend_;
    // Released last: the folder stays this game's until everything in it is closed.
    std::optional<DataFolderLock> lock_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace platform
