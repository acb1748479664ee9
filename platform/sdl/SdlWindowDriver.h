#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/FrameSink.h"
#include "platform/sdl/TouchTracker.h"

struct SDL_Window;

namespace platform {

class GlRenderer;
class ShaderWarmUp;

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
    // Draws the scene as it stands, without running a frame.
    void Present();
    // Whether the last frame was drawn: a live frame that would show what the window already shows
    // is not (scripted frames always are).
    bool DrewLastFrame() const { return drewLastFrame_; }
    int64_t DrawnFrames() const { return drawnFrames_; }
    // The window's picture is gone (the page's canvas was resized): the next frame draws.
    void PictureLost();
    // The drawing surface changed its size or density: the screen and the interface's scale follow.
    void UpdateScreenSize();

private:
    static float DisplayScale(SDL_Window* window);
    bool PumpEvents();
    void Step(const std::vector<engine::Touch>& touches, bool onlyIfChanged);
    void Show(bool onlyIfChanged);
    void Pace(bool swapped);
    engine::vec2 WindowToScreen(float x, float y) const;
    engine::vec2 FingerToScreen(float x, float y) const;

    engine::Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<ShaderWarmUp> warmUp_;  // until its workers are done
#endif
    std::string error_;
    TouchTracker touches_;  // the mouse is key -1, SDL fingers their own ids
    bool mouseDown_ = false;
    engine::vec2 mouse_{0, 0};
    bool paused_ = false;
    bool vsync_ = false;
    bool drewLastFrame_ = false;
    int64_t drawnFrames_ = 0;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;
};

}  // namespace platform
