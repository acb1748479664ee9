#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/InstalledService.h"

namespace engine {

// Runs a helper program of the device directly, without a shell: argv[0] is looked up on the
// program path and every other element reaches the program as one argument, whatever characters
// it holds. Run may be called from any thread; installing happens once at start.
class ProcessLauncher : public InstalledService<ProcessLauncher> {
public:
    static constexpr const char* kInstalledName = "process launcher";

    virtual ~ProcessLauncher() = default;
    // Waits for the program; its standard output when it exits with status 0, none otherwise
    // (including when it cannot be started or argv is empty).
    virtual std::optional<std::string> Run(const std::vector<std::string>& argv) = 0;
};

}  // namespace engine
