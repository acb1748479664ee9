/*
 * Keeps a colour and depth copy of a framebuffer, to be copied back out later by areas. Make
 * creates the buffers, Take fills them and marks the picture valid, CopyOut reads them through the
 * scroll position in `at`, and Free returns everything to the empty state.
 */
#include "platform/sdl/KeptPicture.h"

#include <GLES3/gl3.h>

#include "platform/sdl/GlPictures.h"

namespace platform {

bool KeptPicture::Make(int width, int height) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    if (!gl_pictures::ColourPicture(width, height, color_, fbo_, depth_)) return false;
    width_ = width;
    height_ = height;
    at.Reset(width, height);
    return true;
}

void KeptPicture::Take(unsigned from, const engine::StillPicture::Key& pictureKey) {
    gl_pictures::CopyPicture(from, fbo_, width_, height_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The copy fills the whole picture from its origin, so any earlier scroll offset no longer
    // applies.
    at.Reset(width_, height_);
    key = pictureKey;
    valid = true;
}

void KeptPicture::CopyOut(unsigned to, const std::vector<engine::StillPicture::Rect>& areas) const {
    gl_pictures::CopyOut(fbo_, at, to, areas, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void KeptPicture::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    const unsigned rbs[] = {color_, depth_};
    for (unsigned rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    // Zeroed names let Free run again without deleting anything twice.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    at = engine::WrappedPicture{};
    valid = false;
    key = engine::StillPicture::Key{};
}

}  // namespace platform
