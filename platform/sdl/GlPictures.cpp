/*
 * Makes framebuffers with an RGBA8 colour attachment and blits pixels between framebuffers at
 * one-to-one size. The two makers hand back their GL names through references for the caller to
 * own, even when they return false; the two copiers leave both the read and the draw binding
 * changed.
 */
#include "platform/sdl/GlPictures.h"

namespace platform::gl_pictures {

bool ColourPicture(int width, int height, unsigned& rb, unsigned& fbo, unsigned depth) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
    // The depth buffer is the caller's and has to be single-sampled like the colour, or the
    // framebuffer is incomplete.
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool ColourTexture(int width, int height, unsigned& texture, unsigned& fbo, unsigned depth) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void CopyPicture(unsigned from, unsigned to, int width, int height, GLbitfield mask) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // A blit with depth in its mask accepts only GL_NEAREST, and at equal sizes it copies pixels
    // exactly.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, mask, GL_NEAREST);
}

void CopyOut(unsigned from, const engine::WrappedPicture& at, unsigned to,
             const std::vector<engine::StillPicture::Rect>& areas, GLbitfield mask) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // A piece's dx and dy lead from screen pixels to stored ones: with dx = 30, screen columns 0
    // to 100 are read from 30 to 130 and written at 0 to 100.
    for (const engine::StillPicture::Rect& area : areas)
        for (const engine::WrappedPicture::Piece& p : at.Pieces(area))
            glBlitFramebuffer(p.screen.x0 + p.dx, p.screen.y0 + p.dy, p.screen.x1 + p.dx, p.screen.y1 + p.dy, p.screen.x0,
                              p.screen.y0, p.screen.x1, p.screen.y1, mask, GL_NEAREST);
}

}  // namespace platform::gl_pictures
