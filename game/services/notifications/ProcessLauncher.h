#pragma once
#include <optional>
#include <string>
#include <vector>

namespace oatvale {

// Runs a desktop helper program directly, without a shell: argv[0] is looked up on PATH and every
// other element reaches the program as one argument, whatever characters it holds.
class ProcessLauncher {
public:
    // Waits for the program; its standard output when it exits with status 0, none otherwise
    // (including when it cannot be started).
    static std::optional<std::string> Run(const std::vector<std::string>& argv);
};

}  // namespace oatvale
