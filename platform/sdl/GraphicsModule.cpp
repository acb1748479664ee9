/*
 * Loads a shared library on first need and forwards calls to four functions looked up in it by
 * name. OpenWindow, ShowMessage and MakeOffscreenRenderer go through Load, which tries once and
 * keeps the outcome, while RunLiveFrame relies on an earlier load. Raw pointers handed back by the
 * library become unique_ptrs, so the caller owns the objects.
 */
#include "platform/sdl/GraphicsModule.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/sdl/ModuleLocation.h"

namespace platform {

bool GraphicsModule::Load() {
    // One pointer answers for all four, since they are set together; a failed load is not tried
    // again.
    if (tried_) return makeOffscreen_ != nullptr;
    tried_ = true;
    const std::string path = ModuleLocation::BesideExecutable(kFileName);
    // Local: its SDL and GL stay out of the lookups of everything loaded later. Its references to
    // the engine resolve to this executable's own copy, which exports it.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        // dlerror may return null, and a std::string cannot be built from that.
        error_ = why ? why : "cannot load " + path;
        return false;
    }
    auto find = [&](const char* name) {
        void* symbol = dlsym(handle, name);
        // Keeps the first missing name; later ones do not overwrite it.
        if (!symbol && error_.empty()) error_ = path + " has no " + name;
        return symbol;
    };
    auto openWindow = reinterpret_cast<OpenWindowFn>(find("OatvaleOpenWindow"));
    auto runLiveFrame = reinterpret_cast<RunLiveFrameFn>(find("OatvaleRunLiveFrame"));
    auto makeOffscreen = reinterpret_cast<MakeOffscreenFn>(find("OatvaleMakeOffscreenRenderer"));
    auto showMessage = reinterpret_cast<ShowMessageFn>(find("OatvaleShowMessage"));
    // Left loaded: it may have started things.
    if (!openWindow || !runLiveFrame || !makeOffscreen || !showMessage) return false;
    openWindow_ = openWindow;
    runLiveFrame_ = runLiveFrame;
    makeOffscreen_ = makeOffscreen;
    showMessage_ = showMessage;
    return true;
}

// The last argument 0 leaves a value already in the environment alone.
void GraphicsModule::SkipComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

std::unique_ptr<FrameSink> GraphicsModule::OpenWindow(engine::Engine& engine, int width, int height,
                                                      std::string& error) {
    if (!Load()) {
        error = error_;
        return nullptr;
    }
    return std::unique_ptr<FrameSink>(openWindow_(engine, width, height, error));
}

bool GraphicsModule::ShowMessage(const std::string& title, const std::string& text) {
    return Load() && showMessage_(title.c_str(), text.c_str());
}

// False too when nothing has been loaded yet.
bool GraphicsModule::RunLiveFrame(FrameSink& window) { return runLiveFrame_ && runLiveFrame_(window); }

std::unique_ptr<engine::Renderer> GraphicsModule::MakeOffscreenRenderer() {
    if (!Load()) return nullptr;
    return std::unique_ptr<engine::Renderer>(makeOffscreen_());
}

}  // namespace platform
