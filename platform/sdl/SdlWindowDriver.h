#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/headless/FrameSink.h"

struct SDL_Window;

namespace platform {

// A desktop window: the mouse is one finger, touch-screen fingers come through SDL's touch
// events, minimising or losing focus is the phone going to the background.
class SdlWindowDriver final : public FrameSink {
public:
    SdlWindowDriver(engine::Engine& engine, int width, int height);
    ~SdlWindowDriver() override;

    bool Ok() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }

    // One live frame from the real input; false when the window was closed.
    bool RunLiveFrame();
    bool RunFrame(const std::vector<engine::Touch>& scripted) override;
    void Pause(bool paused) override;
    void Screenshot(const std::string& path) override;
    void Dump(const std::string& path) override;
    double NextFrameSeconds() const override { return 1.0 / 60.0; }

private:
    bool PumpEvents();
    void Step(const std::vector<engine::Touch>& touches);
    void Present();

    engine::Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::string error_;
    bool mouseDown_ = false;
    bool mouseBegan_ = false;
    bool mouseEnded_ = false;
    engine::vec2 mouse_{0, 0};
    engine::vec2 lastMouse_{0, 0};
    bool paused_ = false;
    uint64_t lastCounter_ = 0;
};

}  // namespace platform
