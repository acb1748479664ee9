#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/FrameSink.h"

namespace platform {

// The window and the GLES3 renderer, from the module beside the executable
// (liboatvale_graphics.so), loaded only by runs that draw: a window, or headless pictures. Other
// headless runs never map SDL, GL, EGL and the libraries they bring. Once loaded the module stays
// until the process ends: what it made, and what its libraries registered, may outlive any object.
class GraphicsModule {
public:
    // A window, or null with the reason in `error` (the module's too).
    std::unique_ptr<FrameSink> OpenWindow(engine::Engine& engine, int width, int height, std::string& error);
    // One live frame of a window this module opened; false once it was closed.
    bool RunLiveFrame(FrameSink& window);
    // The offscreen renderer, already started (it logs why when it cannot draw); null with the
    // reason in Error() when the module cannot be loaded.
    std::unique_ptr<engine::Renderer> MakeOffscreenRenderer();
    const std::string& Error() const { return error_; }
    // A message box with one button, waiting until it is closed; false when none could be shown.
    bool ShowMessage(const std::string& title, const std::string& text);
    // Before a window, and before any thread starts (it sets the environment). The game reads no
    // typed text, so the X compose table, half a megabyte that SDL_Init's input method would
    // parse, is read from an empty file; one the user set stays.
    static void SkipComposeTable();

    static constexpr const char* kFileName = "liboatvale_graphics.so";

private:
    bool Load();

    using OpenWindowFn = FrameSink* (*)(engine::Engine&, int, int, std::string&);
    using RunLiveFrameFn = bool (*)(FrameSink&);
    using MakeOffscreenFn = engine::Renderer* (*)();
    using ShowMessageFn = bool (*)(const char*, const char*);
    bool tried_ = false;
    OpenWindowFn openWindow_ = nullptr;
    RunLiveFrameFn runLiveFrame_ = nullptr;
    MakeOffscreenFn makeOffscreen_ = nullptr;
    ShowMessageFn showMessage_ = nullptr;
    std::string error_;
};

}  // namespace platform
