#include "platform/sdl/SdlWindowDriver.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/StateDump.h"
#include "engine/ui/Canvas.h"
#include "platform/sdl/GlRenderer.h"
#ifndef __EMSCRIPTEN__
#include <malloc.h>

#include "platform/sdl/ShaderWarmUp.h"
#endif

namespace platform {
namespace {
constexpr int64_t kMouse = -1;
}  // namespace

SdlWindowDriver::SdlWindowDriver(engine::Engine& engine, int width, int height) : engine_(engine) {
#ifndef __EMSCRIPTEN__
    // Started before SDL opens the window: that and the farm's loading take about as long as the
    // workers need.
    if (!SDL_getenv("OATVALE_NO_WARM_UP")) {
        // Each thread's own malloc arena outlives the thread with what it could not give back
        // (4-9 MB at the peak for the four workers); they share one besides the main heap.
        mallopt(M_ARENA_MAX, 2);
        warmUp_ = std::make_unique<ShaderWarmUp>(width, height);
    }
#endif
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches, not as a mouse too
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    // Without a display SDL falls back to drivers that show nothing; a player would see no window
    // and no reason. Those run only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error_ = "no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set); run with --headless";
        SDL_Quit();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // drawing goes to the renderer's own targets
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow("Oatvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        error_ = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return;
    }
#ifdef __EMSCRIPTEN__
    vsync_ = true;  // the browser's animation frame paces the loop
#else
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
#endif
    UpdateScreenSize();
    renderer_ = std::make_unique<GlRenderer>(true);
    if (!renderer_->Ok()) {
        engine::Log::Error("renderer: " + renderer_->Error());
        renderer_.reset();
    }
    lastCounter_ = frameStart_ = SDL_GetPerformanceCounter();
}

// Where the system scales windows (macOS, Wayland) the drawable is larger than the window and
// that ratio is the display's scale; elsewhere a dense display only shows in its DPI. Screens a
// little over 96 DPI count as ordinary ones.
float SdlWindowDriver::DisplayScale(SDL_Window* window) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A window 800 wide with a drawable of 1600 gives 2.
    if (ww > 0 && dw > ww) return float(dw) / float(ww);
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 1;
    const float scale = ddpi / 96.0f;
    if (scale < 1.25f) return 1;
    // Rounds to quarter steps and caps at 4: 160 DPI is 1.67 times 96, which becomes 7 / 4 = 1.75,
    // while 110 DPI (1.15) has already returned 1 above.
    return std::min(4.0f, std::round(scale * 4) / 4);
}

void SdlWindowDriver::UpdateScreenSize() {
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas's drawing buffer itself (at most two pixels per CSS pixel): the
    // screen is that buffer, and the interface's scale is its pixels per CSS pixel, so texts keep
    // their size on the phone's screen.
    int w = 0, h = 0;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    engine::Screen::SetSize(w, h);
    engine::Canvas::SetDisplayScale(cssWidth > 0 ? float(w / cssWidth) : 1.0f);
#else
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    engine::Screen::SetSize(w, h);
    engine::Canvas::SetDisplayScale(DisplayScale(window_));
#endif
}

SdlWindowDriver::~SdlWindowDriver() {
#ifndef __EMSCRIPTEN__
    warmUp_.reset();
#endif
    renderer_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// Scales window units to drawable pixels and turns y up. With a window of 800x600 and a drawable
// of 1600x1200, the point (100, 50) becomes (200, 1100).
engine::vec2 SdlWindowDriver::WindowToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = float(engine::Screen::Width()) / float(std::max(ww, 1));
    const float sy = float(engine::Screen::Height()) / float(std::max(wh, 1));
    return {x * sx, float(engine::Screen::Height()) - y * sy};
}

bool SdlWindowDriver::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
#ifndef __EMSCRIPTEN__  // a page pauses when it is hidden, which the web runner hears at once
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (!paused_) Pause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (paused_) Pause(false);
                } else
#endif
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    UpdateScreenSize();
                    PictureLost();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    PictureLost();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouse_ = WindowToScreen(float(e.button.x), float(e.button.y));
                    touches_.Down(kMouse, mouse_);
                    mouseDown_ = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                    mouse_ = WindowToScreen(float(e.button.x), float(e.button.y));
                    touches_.Up(kMouse, mouse_);
                    mouseDown_ = false;
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouse_ = WindowToScreen(float(e.motion.x), float(e.motion.y));
                if (mouseDown_) touches_.Move(kMouse, mouse_);
                break;
            case SDL_MOUSEWHEEL:
                touches_.Wheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f), mouse_);
                break;
            case SDL_FINGERDOWN:
                touches_.Down(int64_t(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                touches_.Move(int64_t(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                touches_.Up(int64_t(e.tfinger.fingerId), FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            default:
                break;
        }
    }
    return true;
}

// SDL's finger coordinates run 0..1 over the window from its top-left.
engine::vec2 SdlWindowDriver::FingerToScreen(float x, float y) const {
    return {x * float(engine::Screen::Width()), (1 - y) * float(engine::Screen::Height())};
}

bool SdlWindowDriver::RunLiveFrame() {
    if (!PumpEvents()) return false;
    const std::vector<engine::Touch> touches = touches_.Frame();
    engine::Input::SetWheelDelta(touches_.WheelDelta());
    Step(touches, true);
    if (touches.empty()) engine::Input::SetPointerPosition(mouse_);
    return true;
}

bool SdlWindowDriver::RunFrame(const std::vector<engine::Touch>& touches) {
    if (!PumpEvents()) return false;
    engine::Input::SetWheelDelta(0);
    Step(touches, false);
    return true;
}

void SdlWindowDriver::Step(const std::vector<engine::Touch>& touches, bool onlyIfChanged) {
    engine::Input::SetFrameTouches(touches);
    const uint64_t now = SDL_GetPerformanceCounter();
    double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    dt = std::clamp(dt, 1e-4, 0.1);  // a stall (a debugger, a dragged window) is not a time jump
    engine_.RunFrame(static_cast<float>(dt));
    Show(onlyIfChanged);
}

void SdlWindowDriver::Present() { Show(false); }

// A live frame that shows what the last one showed is not drawn: the window keeps its picture and
// the GPU (a phone's battery) rests.
void SdlWindowDriver::Show(bool onlyIfChanged) {
    drewLastFrame_ = true;
#ifndef __EMSCRIPTEN__
    // The first frame waits for the warmed code rather than generating it a second time: the
    // workers are well on their way by then, and where the machine is too busy for them to be
    // done, it would be as slow generating it here.
    if (warmUp_ && warmUp_->Wait(drawnFrames_ == 0 ? 0.3 : 0)) warmUp_.reset();
#endif
    if (renderer_) {
        if (onlyIfChanged) drewLastFrame_ = renderer_->RenderIfChanged(engine_.GetScene());
        else renderer_->Render(engine_.GetScene());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, engine::Screen::Width(), engine::Screen::Height());
        glClearColor(0.55f, 0.78f, 0.93f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (drewLastFrame_) {
        ++drawnFrames_;
        SDL_GL_SwapWindow(window_);
    }
    Pace(drewLastFrame_);
}

// Without vsync (virtual displays, some drivers), or with no swap to wait on, the loop still keeps
// to 60 frames a second. In a page the browser's animation frame paces it whatever it draws.
void SdlWindowDriver::Pace(bool swapped) {
#ifdef __EMSCRIPTEN__
    (void)swapped;
#else
    if (!vsync_ || !swapped) {
        const double frequency = double(SDL_GetPerformanceFrequency());
        const double spent = double(SDL_GetPerformanceCounter() - frameStart_) / frequency;
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<uint32_t>((1.0 / 60.0 - spent) * 1000.0));
    }
#endif
    frameStart_ = SDL_GetPerformanceCounter();
}

void SdlWindowDriver::PictureLost() {
    if (renderer_) renderer_->Invalidate();
}

void SdlWindowDriver::Pause(bool paused) {
    // Recorded here so that PumpEvents also knows of pauses that callers ask for, and does not
    // send them a second time.
    paused_ = paused;
    engine_.SendApplicationPause(paused);
}

void SdlWindowDriver::Screenshot(const std::string& path) {
    if (renderer_) renderer_->WriteScreenshot(path);
    else engine::Log::Error("screenshot " + path + ": no renderer");
}

void SdlWindowDriver::Dump(const std::string& path) { engine::StateDump::Write(engine_.GetScene(), path); }

}  // namespace platform
