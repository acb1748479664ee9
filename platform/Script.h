#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// A bad script line; what() is the whole "script line N: <reason>" text.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& reason)
        : std::runtime_error("script line " + std::to_string(line) + ": " + reason), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, TapObject, Down, Move, Up, Drag, DragObject, Pinch, Pause, Resume, Clock, Dump,
                      Screenshot, Quit };
    Kind kind = Kind::Frames;
    int line = 0;
    std::vector<double> numbers;
    std::vector<std::string> words;  // object paths and file names
};

// The scripted player: one command per line, "#" comments and blank lines ignored. The whole
// script is checked before the first frame runs.
class Script {
public:
    // What one line may ask for, so a typo cannot start a run that never ends: ten game days of
    // waiting or stroking, or ten days of frames at 60 a second.
    static constexpr double kMaxSeconds = 864000;
    static constexpr int64_t kMaxFrames = 51'840'000;

    static Script Parse(const std::string& text);  // throws ScriptError
    static Script Load(const std::string& path);   // throws ScriptError / std::runtime_error
    // One line, for a script that arrives as it is played (standard input): nothing for a blank
    // line or a comment. Throws ScriptError.
    static std::optional<ScriptCommand> ParseLine(const std::string& raw, int lineNo);
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace platform
