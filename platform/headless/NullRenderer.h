#pragma once
#include "engine/Renderer.h"

namespace platform {

// Draws nothing: headless runs on machines without any GPU.
class NullRenderer final : public engine::Renderer {
public:
    void Render(engine::Scene&) override {}
    bool Screenshot(const std::string&, std::string& error) override {
        error = "this run has no renderer";
        return false;
    }
};

}  // namespace platform
