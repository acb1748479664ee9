#pragma once
#include <optional>

#include "platform/LaunchOptions.h"
#include "platform/Script.h"

namespace platform {

// Reads the game's command line and the script it names, as every entry point does before a frame:
// a bad argument or script is one line on stderr and exit code 2.
class CommandLine {
public:
    // The exit code when the run must stop here (2, or 0 after --help), nothing when it goes on.
    static std::optional<int> Read(int argc, char** argv, LaunchOptions& options, std::optional<Script>& script);
};

}  // namespace platform
