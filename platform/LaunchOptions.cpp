/*
 * Turns the argument list into a LaunchOptions in one pass from left to right. Parse matches each
 * flag, Value takes the argument after it and moves the shared index, and the number helpers
 * convert the text before Parse checks its range. A refused argument throws UsageError, so no
 * half-filled result is returned; a repeated flag overwrites its earlier value.
 */
#include "platform/LaunchOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/WallClock.h"
#include "platform/QuotedInput.h"
#include "platform/Script.h"

namespace platform {
namespace {
// Leaves i on the value, so the loop's own step goes on to the next flag. The next argument is
// taken even if it looks like a flag: "--lang --headless" reads "--headless" as the language,
// which is then refused.
std::string Value(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
    return args[++i];
}

double ParseDouble(const std::string& flag, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    // strtod stops at the first character it can't use, so "0.5s" leaves end on the "s" and is
    // refused. It also accepts "inf" and "nan", hence the finite check, and reports overflow only
    // through errno, which must be cleared first.
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(v))
        throw UsageError(flag + " expects a number, got '" + QuotedInput::Cut(text) + "'");
    return v;
}

int64_t ParseInt(const std::string& flag, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed: "010" is ten, and "0x10" stops at the "x" and is refused.
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0)
        throw UsageError(flag + " expects a whole number, got '" + QuotedInput::Cut(text) + "'");
    return v;
}
}  // namespace

LaunchOptions LaunchOptions::Parse(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound before Value moves i, so it still names the flag in later error messages.
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            o.dataDir = Value(args, i);
            if (o.dataDir->empty()) throw UsageError("--data-dir must not be empty");
        } else if (a == "--lang") {
            o.lang = Value(args, i);
            if (*o.lang != "en" && *o.lang != "ru")
                throw UsageError("--lang must be en or ru, got '" + QuotedInput::Cut(*o.lang) + "'");
        } else if (a == "--now") {
            const std::string text = Value(args, i);
            o.now = engine::DateTime::Parse(text);
            if (!o.now)
                throw UsageError("--now expects YYYY-MM-DDTHH:MM:SS[.fffffff], got '" + QuotedInput::Cut(text) + "'");
            if (!engine::WallClock::CanStartAt(*o.now)) throw UsageError("--now must be in the years 0001 to 9998");
        } else if (a == "--dt") {
            o.dt = ParseDouble(a, Value(args, i));
            // Below a millisecond a step adds next to nothing to the game's clock, and waits never end.
            if (o.dt < 0.001 || o.dt > 10) throw UsageError("--dt must be from 0.001 to 10 seconds");
        } else if (a == "--frames") {
            o.frames = ParseInt(a, Value(args, i));
            if (*o.frames < 0) throw UsageError("--frames must not be negative");
            if (*o.frames > Script::kMaxFrames)
                throw UsageError("--frames must be at most " + std::to_string(Script::kMaxFrames));
        } else if (a == "--script") {
            o.script = Value(args, i);
        } else if (a == "--dump-state") {
            o.dumpState = Value(args, i);
        } else if (a == "--size") {
            const std::string text = Value(args, i);
            const size_t x = text.find('x');
            if (x == std::string::npos) throw UsageError("--size expects WxH, got '" + QuotedInput::Cut(text) + "'");
            // Splitting at the first "x" leaves "720x2" as the height of "1280x720x2", which
            // ParseInt refuses, as it does an empty side.
            const int64_t w = ParseInt(a, text.substr(0, x)), h = ParseInt(a, text.substr(x + 1));
            // An 8K screen at most: a picture of the whole frame is held several times over.
            if (w < 16 || h < 16 || w > 8192 || h > 8192 || w * h > 7680 * 4320)
                throw UsageError("--size must be between 16x16 and 8192x8192, with at most 7680x4320 pixels in all");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--seed") {
            const int64_t s = ParseInt(a, Value(args, i));
            // A negative seed wraps: -1 becomes 18446744073709551615.
            o.seed = static_cast<uint64_t>(s);
        } else if (a == "--screenshot") {
            o.screenshot = Value(args, i);
        } else {
            throw UsageError("unknown argument '" + QuotedInput::Cut(a) + "'");
        }
    }
    return o;
}

}  // namespace platform
