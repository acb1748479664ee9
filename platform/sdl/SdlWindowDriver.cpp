#include "platform/sdl/SdlWindowDriver.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/StateDump.h"

namespace platform {

SdlWindowDriver::SdlWindowDriver(engine::Engine& engine, int width, int height) : engine_(engine) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches, not as a mouse too
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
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
    SDL_GL_SetSwapInterval(1);
    int w = width, h = height;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    engine::Screen::SetSize(w, h);
    lastCounter_ = SDL_GetPerformanceCounter();
}

SdlWindowDriver::~SdlWindowDriver() {
    renderer_.reset();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlWindowDriver::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (!paused_) Pause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (paused_) Pause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GL_GetDrawableSize(window_, &w, &h);
                    engine::Screen::SetSize(w, h);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    mouseBegan_ = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    mouseEnded_ = true;
                }
                break;
            case SDL_MOUSEMOTION: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                const float sx = float(engine::Screen::Width()) / float(std::max(ww, 1));
                const float sy = float(engine::Screen::Height()) / float(std::max(wh, 1));
                mouse_ = {float(e.motion.x) * sx, float(engine::Screen::Height()) - float(e.motion.y) * sy};
                break;
            }
            default:
                break;
        }
    }
    return true;
}

bool SdlWindowDriver::RunLiveFrame() {
    if (!PumpEvents()) return false;
    std::vector<engine::Touch> touches;
    engine::Touch t;
    t.position = mouse_;
    t.deltaPosition = mouse_ - lastMouse_;
    if (mouseBegan_) {  // a click inside one frame ends in the next
        t.phase = engine::TouchPhase::Began;
        t.deltaPosition = {0, 0};
        mouseBegan_ = false;
        touches.push_back(t);
    } else if (mouseEnded_) {
        t.phase = engine::TouchPhase::Ended;
        mouseEnded_ = false;
        touches.push_back(t);
    } else if (mouseDown_) {
        t.phase = t.deltaPosition != engine::vec2(0) ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
        touches.push_back(t);
    }
    lastMouse_ = mouse_;
    Step(touches);
    if (touches.empty()) engine::Input::SetPointerPosition(mouse_);
    return true;
}

bool SdlWindowDriver::RunFrame(const std::vector<engine::Touch>& touches) {
    if (!PumpEvents()) return false;
    Step(touches);
    return true;
}

void SdlWindowDriver::Step(const std::vector<engine::Touch>& touches) {
    engine::Input::SetFrameTouches(touches);
    const uint64_t now = SDL_GetPerformanceCounter();
    double dt = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    dt = std::clamp(dt, 1e-4, 0.1);  // a stall (a debugger, a dragged window) is not a time jump
    engine_.RunFrame(dt);
    Present();
}

void SdlWindowDriver::Present() {
    glViewport(0, 0, engine::Screen::Width(), engine::Screen::Height());
    glClearColor(0.55f, 0.78f, 0.93f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (renderer_) renderer_->Render(engine_.GetScene());
    SDL_GL_SwapWindow(window_);
}

void SdlWindowDriver::Pause(bool paused) {
    paused_ = paused;
    engine_.SendApplicationPause(paused);
}

void SdlWindowDriver::Screenshot(const std::string& path) {
    std::string error;
    if (!renderer_ || !renderer_->Screenshot(path, error))
        engine::Log::Error("screenshot " + path + ": " + (renderer_ ? error : std::string("no renderer yet")));
}

void SdlWindowDriver::Dump(const std::string& path) { engine::StateDump::Write(engine_.GetScene(), path); }

}  // namespace platform
