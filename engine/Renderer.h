#pragma once
#include <string>

namespace engine {

class Scene;

// Draws the scene through the main camera. Backends: the GLES3 renderer (window or offscreen) and
// the null renderer of headless runs without a GPU.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Scene& scene) = 0;
    // Writes the last drawn frame as a PNG; false with a reason when it cannot.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace engine
