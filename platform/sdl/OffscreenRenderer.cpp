/*
 * Puts off making the EGL context and the GL renderer until the first Start, called directly or by
 * Render or Screenshot. Start tries once, and later calls repeat its outcome.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include "engine/Log.h"
#include "platform/sdl/EglOffscreenContext.h"
#include "platform/sdl/GlRenderer.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(AntiAliasing antiAliasing) : antiAliasing_(antiAliasing) {}

OffscreenRenderer::~OffscreenRenderer() {
    // The GL renderer needs its context current while it is destroyed, so the context goes last.
    if (context_ && context_->Ok()) context_->MakeCurrent();
    gl_.reset();
    context_.reset();
}

bool OffscreenRenderer::Start() {
    if (tried_) return gl_ != nullptr;
    tried_ = true;
    context_ = std::make_unique<EglOffscreenContext>();
    if (!context_->Ok()) {
        error_ = "cannot start the offscreen renderer: " + context_->Error();
        engine::Log::Error(error_);
        return false;
    }
    auto gl = std::make_unique<GlRenderer>(false, antiAliasing_);
    if (!gl->Ok()) {
        error_ = "cannot start the offscreen renderer: " + gl->Error();
        engine::Log::Error(error_);
        return false;
    }
    // Set only after Ok, so a non-null gl_ means a renderer that started; a failed one is
    // destroyed on return, while context_ still exists.
    gl_ = std::move(gl);
    return true;
}

void OffscreenRenderer::Render(engine::Scene& scene) {
    if (Start()) gl_->Render(scene);
}

bool OffscreenRenderer::Screenshot(const std::string& path, std::string& error) {
    if (!Start()) {
        error = error_;
        return false;
    }
    return gl_->Screenshot(path, error);
}

}  // namespace platform
