#pragma once
#include <string>

namespace platform {

// A GLES3 context without any window, through EGL: Mesa's surfaceless platform first (software
// rendering works on machines without a GPU or a display), else a small pbuffer on the default
// display. Drawing goes into framebuffer objects.
class EglOffscreenContext {
public:
    EglOffscreenContext();
    ~EglOffscreenContext();
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool Ok() const { return context_ != nullptr; }
    const std::string& Error() const { return error_; }
    bool MakeCurrent();
    // Lets the driver go: terminates the displays such contexts use and this thread's hold on EGL.
    // Only once no context of the process is left on them.
    static void ReleaseDisplays();
    // This thread's hold on EGL, before it ends.
    static void ReleaseThread();

private:
    bool TryDisplay(void* display, bool surfaceless);
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string error_;
};

}  // namespace platform
