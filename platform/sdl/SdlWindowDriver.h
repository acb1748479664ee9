#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/headless/FrameSink.h"

struct SDL_Window;

namespace platform {

class GlRenderer;

// A desktop window: resizable, high-DPI, vsync at 60 fps. The mouse is one finger, touch-screen
// and trackpad fingers come through SDL's touch events (so two fingers pinch), and the wheel
// plays a short two-finger pinch around the pointer (also readable as Input::WheelDelta).
// Minimising or losing focus is the phone going to the background.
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
    struct Finger {
        int id = 0;
        engine::vec2 position{0, 0};
        engine::vec2 reported{0, 0};  // where the engine saw it last frame
        bool began = false;
        bool ended = false;
    };

    bool PumpEvents();
    void Step(const std::vector<engine::Touch>& touches);
    void Present();
    void Pace();
    engine::vec2 WindowToScreen(float x, float y) const;
    void LiveTouches(std::vector<engine::Touch>& out);
    void WheelPinch(std::vector<engine::Touch>& out);

    engine::Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::string error_;
    std::map<int64_t, Finger> fingers_;  // the mouse is key -1
    int nextFingerId_ = 1;
    engine::vec2 mouse_{0, 0};
    float wheel_ = 0;
    float pendingWheel_ = 0;
    bool pinching_ = false;
    int pinchIdleFrames_ = 0;
    engine::vec2 pinchAnchor_{0, 0};
    float pinchDistance_ = 0;
    bool paused_ = false;
    bool vsync_ = false;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
};

}  // namespace platform
