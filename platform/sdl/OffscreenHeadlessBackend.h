#pragma once
#include <memory>

#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/GraphicsModule.h"
#include "platform/sdl/TextRasterizer.h"

namespace platform {

// A headless run of the build that can draw: texts are measured with the real font, so layouts
// never depend on whether pictures are drawn, and a run that asks for pictures loads the graphics
// module and its offscreen GPU renderer. Without the module the run goes on without pictures.
class OffscreenHeadlessBackend final : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;

    std::optional<int> EngineMade(engine::Engine& engine) override;
    void Close() override;

private:
    std::unique_ptr<engine::Renderer> MakeRenderer() override;

    GraphicsModule graphics_;
    std::unique_ptr<TextRasterizer> textMeasure_;
};

}  // namespace platform
