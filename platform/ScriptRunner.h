#pragma once
#include <istream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Input.h"
#include "platform/FrameSink.h"
#include "platform/Script.h"

namespace platform {

// Something went wrong while the script ran (an object that is not there); the run stops.
class ScriptRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns script commands into frames with touches. Script coordinates have their origin at the
// top-left (like a screenshot); the engine's at the bottom-left.
class ScriptRunner {
public:
    ScriptRunner(const Script& script, FrameSink& sink, int screenHeight);

    // Runs the whole script, or until maxFrames frames have run or the sink asks to stop.
    // Throws ScriptRunError when a command cannot be carried out.
    void Run(std::optional<int64_t> maxFrames);
    // The same for a script read line by line as it comes (a program playing the game through a
    // pipe): each command runs as soon as its line arrives, so the player can read a dump before it
    // writes the next line. A bad line throws ScriptError when it is reached.
    void RunStream(std::istream& in, std::optional<int64_t> maxFrames);
    int64_t FramesRun() const { return framesRun_; }
    bool Quit() const { return quit_; }

private:
    void RunCommand(const ScriptCommand& c);
    bool Frame(std::vector<engine::Touch> touches);
    bool HeldFrames(int64_t n);
    bool Stroke(const std::vector<engine::vec2>& from, const std::vector<engine::vec2>& to, double seconds);
    engine::vec2 ToEngine(double x, double y) const;
    engine::vec2 ObjectPoint(const std::string& path, int line) const;
    std::vector<engine::Touch> Held(engine::TouchPhase phase) const;

    const Script& script_;
    FrameSink& sink_;
    int screenHeight_;
    std::optional<int64_t> maxFrames_;
    int64_t framesRun_ = 0;
    bool stopped_ = false;
    bool quit_ = false;
    std::vector<engine::vec2> fingers_;  // positions of the fingers held down
    std::vector<engine::vec2> lastPositions_;
};

}  // namespace platform
