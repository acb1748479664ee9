// The entry points of the graphics module (liboatvale_graphics.so), which GraphicsModule loads for
// a window or headless pictures. The engine and the game are the executable's: the module's
// references to them resolve there when it is loaded.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlWindowDriver.h"

#define OATVALE_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

OATVALE_MODULE_ENTRY platform::FrameSink* OatvaleOpenWindow(engine::Engine& engine, int width, int height,
                                                            std::string& error) {
    auto window = std::make_unique<platform::SdlWindowDriver>(engine, width, height);
    if (!window->Ok()) {
        error = window->Error();
        return nullptr;
    }
    return window.release();
}

OATVALE_MODULE_ENTRY bool OatvaleRunLiveFrame(platform::FrameSink& window) {
    return static_cast<platform::SdlWindowDriver&>(window).RunLiveFrame();
}

OATVALE_MODULE_ENTRY engine::Renderer* OatvaleMakeOffscreenRenderer() {
    auto renderer = std::make_unique<platform::OffscreenRenderer>();
    renderer->Start();  // logs why when it cannot; the run goes on without pictures
    return renderer.release();
}

// Before SDL_Init too: a game that may not start has opened no window.
OATVALE_MODULE_ENTRY bool OatvaleShowMessage(const char* title, const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}
