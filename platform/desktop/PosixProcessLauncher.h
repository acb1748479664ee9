#pragma once
#include "engine/platform/ProcessLauncher.h"

namespace platform {

// posix_spawnp with the program's standard input and error on /dev/null and its output read back
// (up to 64 KiB), so a helper can neither read the game's terminal nor fill it.
class PosixProcessLauncher final : public engine::ProcessLauncher {
public:
    std::optional<std::string> Run(const std::vector<std::string>& argv) override;
};

}  // namespace platform
