/*
 * Parses the arguments, then loads the script file if one is named, turning exceptions into a
 * stderr line and an exit code. Help wins over loading the script, but a bad argument beside it
 * still fails the parse.
 */
#include "platform/CommandLine.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace platform {

std::optional<int> CommandLine::Read(int argc, char** argv, LaunchOptions& options, std::optional<Script>& script) {
    try {
        // Skips the program name, so argc must be at least 1.
        options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(LaunchOptions::kUsage, stdout);
            return 0;
        }
        // "--script -" is read from standard input while it plays, not here.
        if (options.script && *options.script != "-") script = Script::Load(*options.script);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "usage: %s\n", e.what());
        return 2;
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "usage: %s\n", e.what());
        return 2;
    }
    return std::nullopt;
}

}  // namespace platform
