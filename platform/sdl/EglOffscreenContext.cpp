/*
 * Gets a GLES3 context current on the constructing thread, with no window. The constructor offers
 * displays to TryDisplay in order, and the first that passes supplies the handles the other
 * methods use. A failed try undoes what it made and leaves its reason in error_. Destroying an
 * object removes its context but not the display, which ReleaseDisplays terminates for the whole
 * process.
 */
#include "platform/sdl/EglOffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <atomic>
#include <cstdio>

namespace platform {
namespace {
// Must run straight after the failing call: eglGetError reports only the latest EGL call on this
// thread, so an eglTerminate in between would replace the code.
std::string EglError(const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " (EGL error 0x%04x)", eglGetError());
    return std::string(what) + buf;
}

// Whether a context was made on the default display (not the window system's own, which SDL opens
// with its connection's handle).
std::atomic<bool> usedDefaultDisplay{false};

// The entry point belongs to an extension and is looked up at run time; where the lookup gives
// null, the result is EGL_NO_DISPLAY and the constructor moves on to the default display.
EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    return getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                              : EGL_NO_DISPLAY;
}
}  // namespace

EglOffscreenContext::EglOffscreenContext() {
    EGLDisplay d = SurfacelessDisplay();
    if (d != EGL_NO_DISPLAY && TryDisplay(d, true)) return;
    d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && TryDisplay(d, false)) return;
    // A failed try has already left its own reason, so this text appears only when neither display
    // could be had.
    if (error_.empty()) error_ = "no EGL display";
}

void EglOffscreenContext::ReleaseDisplays() {
    EGLDisplay d = SurfacelessDisplay();
    if (d != EGL_NO_DISPLAY) eglTerminate(d);
    if (usedDefaultDisplay) eglTerminate(eglGetDisplay(EGL_DEFAULT_DISPLAY));
    ReleaseThread();
}

void EglOffscreenContext::ReleaseThread() { eglReleaseThread(); }

bool EglOffscreenContext::TryDisplay(void* displayHandle, bool surfaceless) {
    EGLDisplay d = displayHandle;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor)) {
        error_ = EglError("eglInitialize failed");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(d, configAttributes, &config, 1, &count) || count == 0) {
        error_ = EglError("no GLES3 configuration");
        eglTerminate(d);
        return false;
    }
    // eglCreateContext makes a context for the thread's bound API, so this has to come before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttributes);
    if (ctx == EGL_NO_CONTEXT) {
        error_ = EglError("cannot create a GLES3 context");
        eglTerminate(d);
        return false;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(d, config, pbufferAttributes);
    }
    if (!eglMakeCurrent(d, surface, surface, ctx)) {
        error_ = EglError("cannot make the context current");
        if (surface != EGL_NO_SURFACE) eglDestroySurface(d, surface);
        eglDestroyContext(d, ctx);
        eglTerminate(d);
        return false;
    }
    if (!surfaceless) usedDefaultDisplay = true;
    display_ = d;
    context_ = ctx;
    surface_ = surface;
    // Drops the surfaceless attempt's message when the default display then succeeded.
    error_.clear();
    return true;
}

bool EglOffscreenContext::MakeCurrent() {
    return context_ && eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

EglOffscreenContext::~EglOffscreenContext() {
    if (!display_) return;
    // A context that is still current is only marked for deletion, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: other contexts of this process may share it.
}

}  // namespace platform
