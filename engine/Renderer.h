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
    // False for a run that has no way to draw (no GPU, no graphics library).
    virtual bool CanDraw() { return true; }

    // Screenshot for a picture the run was asked for: a run that cannot draw logs why and goes on
    // without it; a picture it could draw but not write throws std::runtime_error.
    void WriteScreenshot(const std::string& path);
};

}  // namespace engine
