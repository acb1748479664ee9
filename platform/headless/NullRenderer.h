#pragma once
#include <string>
#include <utility>

#include "engine/Renderer.h"

namespace platform {

// Draws nothing: headless runs on machines without any GPU.
class NullRenderer final : public engine::Renderer {
public:
    NullRenderer() = default;
    // Why this run cannot draw, for the screenshot's error.
    explicit NullRenderer(std::string why) : why_(std::move(why)) {}

    void Render(engine::Scene&) override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = why_;
        return false;
    }
    bool CanDraw() override { return false; }

private:
    std::string why_ = "this run has no renderer";
};

}  // namespace platform
