/*
 * Turns script text into checked commands. Load reads a file and hands its text to Parse, which
 * gives each line to ParseLine; that splits it into words, looks the first one up in a table of
 * argument counts, converts the rest and checks ranges. A command that comes out has exactly the
 * words and numbers its kind calls for, so the code that runs it can index them directly. The
 * first bad line throws with its number, and no part of the script is returned.
 */
#include "platform/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/WallClock.h"
#include "platform/QuotedInput.h"

namespace platform {
namespace {
struct Shape {
    ScriptCommand::Kind kind;
    int numbers;  // numeric arguments
    int words;    // path or file arguments (before the numbers)
};

// A new command needs a row here, a Kind, and a case in ScriptRunner::RunCommand. The counts
// decide how ParseLine divides the arguments: drag-object A B 0.5 has two words, then one number.
const std::map<std::string, Shape>& Shapes() {
    using K = ScriptCommand::Kind;
    static const std::map<std::string, Shape> shapes = {
        {"frames", {K::Frames, 1, 0}},   {"wait", {K::Wait, 1, 0}},         {"tap", {K::Tap, 2, 0}},
        {"tap-object", {K::TapObject, 0, 1}}, {"down", {K::Down, 2, 0}},   {"move", {K::Move, 2, 0}},
        {"up", {K::Up, 0, 0}},           {"drag", {K::Drag, 5, 0}},         {"drag-object", {K::DragObject, 1, 2}},
        {"pinch", {K::Pinch, 9, 0}},     {"pause", {K::Pause, 0, 0}},       {"resume", {K::Resume, 0, 0}},
        {"clock", {K::Clock, 1, 0}},     {"dump", {K::Dump, 0, 1}},         {"screenshot", {K::Screenshot, 0, 1}},
        {"quit", {K::Quit, 0, 0}},
    };
    return shapes;
}

const std::string kTenDays = std::to_string(static_cast<int64_t>(Script::kMaxSeconds)) + " seconds (10 days)";

// The whole text must be one finite number: 12px fails because strtod stops at the p, 1e999
// because it overflows, and inf because it is not finite. The value in out means nothing when this
// returns false.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(out);
}
// Words split at blanks; a word in double quotes may hold blanks (a path such as
// "Canvas/BuilderPanel(Clone)/CategoryPanel - Gardening").
std::vector<std::string> Tokens(const std::string& line, int lineNo) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (true) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // Only a # that opens the line starts a comment; later on it is an ordinary character, so
        // a path may hold one. Stopping here also keeps a lone quote inside a comment from being
        // an error.
        if (line[i] == '#' && tokens.empty()) {
            tokens.push_back("#");
            break;
        }
        // Quotes count only at the start of a word. The closing quote ends the word even with no
        // blank after it, and an empty pair gives an empty word.
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw ScriptError(lineNo, "a quoted word has no closing quote");
            tokens.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

}  // namespace

std::optional<ScriptCommand> Script::ParseLine(const std::string& line, int lineNo) {
    using K = ScriptCommand::Kind;
    std::string raw = line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::vector<std::string> tokens = Tokens(raw, lineNo);
    if (tokens.empty() || tokens[0][0] == '#') return std::nullopt;

    auto it = Shapes().find(tokens[0]);
    if (it == Shapes().end()) throw ScriptError(lineNo, "unknown command '" + QuotedInput::Cut(tokens[0]) + "'");
    const Shape& shape = it->second;
    // One more than the arguments, for the command name itself: tap has 2 numbers and 0 words, so
    // 3 tokens.
    const size_t expected = static_cast<size_t>(shape.numbers + shape.words) + 1;
    if (tokens.size() != expected)
        throw ScriptError(lineNo, tokens[0] + " takes " + std::to_string(expected - 1) + " argument" +
                                      (expected == 2 ? "" : "s") + ", got " + std::to_string(tokens.size() - 1));
    ScriptCommand cmd;
    cmd.kind = shape.kind;
    cmd.line = lineNo;
    for (int i = 0; i < shape.words; ++i) cmd.words.push_back(tokens[static_cast<size_t>(1 + i)]);
    for (int i = 0; i < shape.numbers; ++i) {
        const std::string& t = tokens[static_cast<size_t>(1 + shape.words + i)];
        double v = 0;
        if (!ParseNumber(t, v)) throw ScriptError(lineNo, "'" + QuotedInput::Cut(t) + "' is not a number");
        cmd.numbers.push_back(v);
    }
    switch (cmd.kind) {
        case K::Frames:
            // These limits also keep the value in range for the runner's conversion to int64_t.
            if (cmd.numbers[0] < 0 || std::floor(cmd.numbers[0]) != cmd.numbers[0])
                throw ScriptError(lineNo, "frames needs a whole number of frames, at least 0");
            if (cmd.numbers[0] > static_cast<double>(kMaxFrames))
                throw ScriptError(lineNo, "frames needs at most " + std::to_string(kMaxFrames) + " frames");
            break;
        case K::Wait:
            if (cmd.numbers[0] < 0) throw ScriptError(lineNo, "wait needs seconds, at least 0");
            if (cmd.numbers[0] > kMaxSeconds) throw ScriptError(lineNo, "wait needs at most " + kTenDays);
            break;
        case K::Drag:
        case K::Pinch:
        case K::DragObject:
            // The duration is the last number in all three: the fifth for drag, the ninth for
            // pinch and the only one for drag-object.
            if (cmd.numbers.back() < 0) throw ScriptError(lineNo, tokens[0] + " needs a duration, at least 0");
            if (cmd.numbers.back() > kMaxSeconds)
                throw ScriptError(lineNo, tokens[0] + " needs a duration of at most " + kTenDays);
            break;
        case K::Clock:
            // Whether a shift fits depends on the clock when the line is reached; one longer than
            // the clock's whole range never does.
            if (std::fabs(cmd.numbers[0]) > engine::WallClock::LatestSetting().SecondsSince(engine::DateTime()))
                throw ScriptError(lineNo, "clock needs a shift within the years 0001 to 9998");
            break;
        // The other kinds take any finite number, so a tap may lie outside the screen.
        default:
            break;
    }
    return cmd;
}

Script Script::Parse(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Blank lines and comments are counted as well, so the number in an error matches the line in
    // the file.
    while (std::getline(in, raw))
        if (auto cmd = ParseLine(raw, ++lineNo)) script.commands_.push_back(std::move(*cmd));
    return script;
}

Script Script::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read script " + QuotedInput::Cut(path));
    std::ostringstream text;
    // An empty file leaves text empty, which parses to a script with no commands.
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace platform
