/*
 * Builds and frees the framebuffers one frame is drawn through, in a layout chosen by the
 * anti-aliasing mode. Ensure keeps the present buffers while size and mode match, and otherwise
 * frees them and builds anew. The scene is drawn into sceneFbo and the finished picture belongs in
 * finalFbo, which may be the same framebuffer, a separate one or the window's own.
 */
#include "platform/sdl/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/GlPictures.h"

namespace platform {
namespace {

int SamplesOf(AntiAliasing mode) {
    switch (mode) {
        case AntiAliasing::Multisample2: return 2;
        case AntiAliasing::Multisample4: return 4;
        default: return 0;
    }
}

}  // namespace

void RenderTarget::Free() {
    // With anti-aliasing off both names are the same framebuffer, which is deleted once below.
    if (finalFbo && finalFbo != sceneFbo) glDeleteFramebuffers(1, &finalFbo);
    if (filterFbo) glDeleteFramebuffers(1, &filterFbo);
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    // sceneColor is a texture in this mode and a renderbuffer in the others, so `mode` must still
    // be the one it was made with; it is reset only afterwards.
    if (mode == AntiAliasing::EdgeFilter) {
        if (sceneColor) glDeleteTextures(1, &sceneColor);
    } else if (sceneColor) {
        glDeleteRenderbuffers(1, &sceneColor);
    }
    if (filterTexture) glDeleteTextures(1, &filterTexture);
    const unsigned rbs[] = {depthRb, finalRb};
    for (unsigned rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    mode = AntiAliasing::Off;
    sceneFbo = sceneColor = depthRb = finalFbo = finalRb = filterFbo = filterTexture = 0;
    filteredAt = engine::WrappedPicture{};
    filteredValid = filteredStillKept = false;
    filteredOver.clear();
    width = height = 0;
}

void RenderTarget::Ensure(int w, int h, AntiAliasing wanted, bool toWindow, int maxSamples) {
    // Capped by maxSamples: Multisample4 with a limit of 2 gets 2 samples and keeps its mode,
    // while a limit of 0 turns it into Off.
    const int samples = std::min(SamplesOf(wanted), maxSamples);
    if (samples == 0 && wanted != AntiAliasing::EdgeFilter) wanted = AntiAliasing::Off;
    // Compares the mode after that fallback, so an unsupported request does not rebuild the
    // buffers on each call. toWindow and maxSamples are not compared: a change in them alone has
    // no effect here.
    if (sceneFbo && width == w && height == h && mode == wanted) return;
    Free();
    mode = wanted;
    width = w;
    height = h;
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    if (mode == AntiAliasing::EdgeFilter) {
        glGenTextures(1, &sceneColor);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    } else {
        glGenRenderbuffers(1, &sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        // With anti-aliasing off, 0 samples gives ordinary single-sample storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    }
    glGenRenderbuffers(1, &depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    // Depth needs the same sample count as colour, or the framebuffer is incomplete; for the edge
    // filter's texture that is 0.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    auto picture = [&](unsigned& rb, unsigned& fbo, unsigned depth) {
        // The call stands before && so the picture is made even after an earlier failure.
        complete = gl_pictures::ColourPicture(w, h, rb, fbo, depth) && complete;
    };
    // The filter draws into a picture of its own with the scene's depth buffer reused for the edge
    // marks, kept for the next frame and copied into the finished one (in a window the screen).
    if (mode == AntiAliasing::Off) {
        finalFbo = sceneFbo;  // drawn and read in place
    } else if (mode == AntiAliasing::EdgeFilter) {
        complete = gl_pictures::ColourTexture(w, h, filterTexture, filterFbo, depthRb) && complete;
        filteredAt.Reset(w, h);
        if (toWindow)
            finalFbo = 0;
        else
            picture(finalRb, finalFbo, 0);
    } else {
        picture(finalRb, finalFbo, 0);
    }
    // Failure is only logged: the names and size stay set, so the next call with the same request
    // returns early and does not log again.
    if (!complete) engine::Log::Error("renderer: incomplete framebuffer " + std::to_string(w) + "x" + std::to_string(h));
}

}  // namespace platform
