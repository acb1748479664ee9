/*
 * Keeps the one launcher that Current hands out; before Install, or after installing null, Current
 * throws std::logic_error.
 */
#include "engine/platform/ProcessLauncher.h"

#include <stdexcept>

namespace engine {

ProcessLauncher& ProcessLauncher::Current() {
    if (!current_) throw std::logic_error("No process launcher is installed");
    return *current_;
}

void ProcessLauncher::Install(std::unique_ptr<ProcessLauncher> launcher) { current_ = std::move(launcher); }

}  // namespace engine
