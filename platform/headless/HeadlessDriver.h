#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/FrameSink.h"

namespace platform {

// Fixed-step frames: every frame advances game time by exactly dt. Draws through the given
// renderer only when a screenshot needs it.
class HeadlessDriver final : public FrameSink {
public:
    HeadlessDriver(engine::Engine& engine, double dt, std::unique_ptr<engine::Renderer> renderer);

    bool RunFrame(const std::vector<engine::Touch>& touches) override;
    void Pause(bool paused) override;
    void Screenshot(const std::string& path) override;
    void Dump(const std::string& path) override;
    double NextFrameSeconds() const override { return dt_; }

private:
    engine::Engine& engine_;
    double dt_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace platform
