#pragma once
#include <string>

namespace platform {

// Where the game's loadable modules are: beside the executable, wherever it was started from.
class ModuleLocation {
public:
    // The full path of that file beside the executable; the bare name when the executable's own
    // path cannot be read (the loader then searches its usual places).
    static std::string BesideExecutable(const std::string& fileName);
};

}  // namespace platform
