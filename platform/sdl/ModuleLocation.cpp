/*
 * Follows the /proc/self/exe link to the executable's directory, so the current directory plays no
 * part unless that link cannot be read.
 */
#include "platform/sdl/ModuleLocation.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::string ModuleLocation::BesideExecutable(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return fileName;
    return (exe.parent_path() / fileName).string();
}

}  // namespace platform
