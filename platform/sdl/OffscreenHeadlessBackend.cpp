#include "platform/sdl/OffscreenHeadlessBackend.h"

#include "engine/Log.h"
#include "platform/headless/NullRenderer.h"

namespace platform {

std::optional<int> OffscreenHeadlessBackend::EngineMade(engine::Engine&) {
    textMeasure_ = std::make_unique<TextRasterizer>();
    return std::nullopt;
}

// Loaded before the scene is built, so model pictures made at start-up are real ones.
std::unique_ptr<engine::Renderer> OffscreenHeadlessBackend::MakeRenderer() {
    if (!WantsPictures(options_, script_)) return std::make_unique<NullRenderer>();
    if (auto offscreen = graphics_.MakeOffscreenRenderer()) return offscreen;
    const std::string why = "cannot draw pictures: " + graphics_.Error();
    engine::Log::Error(why);
    return std::make_unique<NullRenderer>(why);
}

void OffscreenHeadlessBackend::Close() {
    HeadlessBackend::Close();
    textMeasure_.reset();
}

}  // namespace platform
