#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/WallClock.h"

namespace engine {
class Engine;
}

namespace platform {

class FrameSink;

// What one build brings to GameStartup: where its data lives, its clock, and the window or
// driver the frames go to. GameStartup calls these in its one order; each default is what a
// backend without that part does. A hook answering an exit code ends the start with it.
class StartupBackend {
public:
    virtual ~StartupBackend() = default;

    // Where the farm is kept when --data-dir is not given.
    virtual std::string DefaultDataFolder() const = 0;
    // A folder on this machine's disk is locked against a second game and holds the log; the
    // page's storage is neither.
    virtual bool KeepsFolderOnDisk() const { return true; }
    // Shown to the player before the game gives up (the data folder is another game's).
    virtual void ShowProblem(const std::string& /*message*/) {}
    virtual engine::WallClock::Mode ClockMode() const = 0;
    // A window plays sound: its sounds are made on a worker while it opens.
    virtual bool PlaysSound() const { return false; }

    // Before the engine exists and before any thread starts.
    virtual void BeforeEngine() {}
    // The engine exists; the game is not registered yet.
    virtual std::optional<int> EngineMade(engine::Engine& /*engine*/) { return std::nullopt; }
    // The game is registered, the scene not built: the renderer must exist before it is, as
    // start-up code may already draw pictures.
    virtual std::optional<int> Open(engine::Engine& /*engine*/) { return std::nullopt; }
    // The scene is built and no frame has run.
    virtual void Built(engine::Engine& /*engine*/) {}

    // Where scripted and counted frames go.
    virtual FrameSink& Sink() = 0;
    // Screen height that script points are measured against.
    virtual int ScriptHeight(int askedHeight) const { return askedHeight; }
    // A window plays its frames live (all of them, or `frames`) and answers true; a backend
    // without a live loop answers false and the frames run through Sink().
    virtual bool PlayLive(std::optional<int64_t> /*frames*/) { return false; }
    // The leaving save was written (the page mirrors its storage).
    virtual void Saved() {}
    // The run is over with this exit code and every file it asked for is written.
    virtual void Ended(int /*code*/) {}
    // Before the engine goes: what holds on to it goes first.
    virtual void Close() {}
};

}  // namespace platform
