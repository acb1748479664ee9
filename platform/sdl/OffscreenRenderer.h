#pragma once
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "platform/sdl/GlRenderer.h"

namespace platform {

class EglOffscreenContext;

// The GLES3 renderer without a window, for screenshots of headless runs: EGL starts on the first
// frame that needs a picture (or at Start). When EGL cannot start the error is logged once and
// the run goes on drawing nothing.
class OffscreenRenderer final : public engine::Renderer {
public:
    explicit OffscreenRenderer(AntiAliasing antiAliasing = AntiAliasing::EdgeFilter);
    ~OffscreenRenderer() override;

    // Starts EGL and the GL renderer now; false (and logged) when they cannot start.
    bool Start();
    bool Started() const { return gl_ != nullptr; }
    const std::string& Error() const { return error_; }
    GlRenderer* Gl() const { return gl_.get(); }

    void Render(engine::Scene& scene) override;
    bool Screenshot(const std::string& path, std::string& error) override;
    bool CanDraw() override { return Start(); }

private:
    AntiAliasing antiAliasing_;
    bool tried_ = false;
    std::string error_;
    std::unique_ptr<EglOffscreenContext> context_;
    std::unique_ptr<GlRenderer> gl_;
};

}  // namespace platform
