/*
 * Logs a failed screenshot when the run cannot draw at all and throws when it could have drawn
 * one.
 */
#include "engine/Renderer.h"

#include <stdexcept>

#include "engine/Log.h"

namespace engine {

void Renderer::WriteScreenshot(const std::string& path) {
    std::string error;
    if (Screenshot(path, error)) return;
    const std::string line = "screenshot " + path + ": " + error;
    if (!CanDraw()) return Log::Error(line);
    throw std::runtime_error(line);
}

}  // namespace engine
