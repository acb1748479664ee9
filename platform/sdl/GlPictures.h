#pragma once
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/StillPicture.h"
#include "engine/render/WrappedPicture.h"

// Framebuffer pictures and the copies between them, shared by the render targets, the kept
// picture and the renderer.
namespace platform::gl_pictures {

// A single-sample colour picture in a framebuffer of its own (left bound), with `depth` if given.
bool ColourPicture(int width, int height, unsigned& rb, unsigned& fbo, unsigned depth);
// The same, its colour a texture to be drawn from.
bool ColourTexture(int width, int height, unsigned& texture, unsigned& fbo, unsigned depth);
// Copies a whole width x height picture; the framebuffer bound for drawing is `to` afterwards.
void CopyPicture(unsigned from, unsigned to, int width, int height, GLbitfield mask);
// Copies the screen areas of a picture scrolled in place into one that is not; the framebuffer
// bound for drawing is `to` afterwards.
void CopyOut(unsigned from, const engine::WrappedPicture& at, unsigned to,
             const std::vector<engine::StillPicture::Rect>& areas, GLbitfield mask);

// Runs `draw` once for each piece of `area` in a picture scrolled in place, with the viewport
// moved onto where the piece lies and the scissor on it; what is drawn is given in screen pixels.
// Draws that stay within `area` by themselves go unscissored when it lies in one piece (a scissor
// costs a CPU rasteriser extra edges on every triangle it cuts).
template <class Draw>
void DrawInto(const engine::WrappedPicture& at, const engine::StillPicture::Rect& area, bool staysWithin, int width,
              int height, Draw&& draw) {
    const std::vector<engine::WrappedPicture::Piece> pieces = at.Pieces(area);
    const bool scissor = !staysWithin || pieces.size() > 1;
    if (scissor) glEnable(GL_SCISSOR_TEST);
    for (const engine::WrappedPicture::Piece& p : pieces) {
        glViewport(p.dx, p.dy, width, height);
        glScissor(p.screen.x0 + p.dx, p.screen.y0 + p.dy, p.screen.x1 - p.screen.x0, p.screen.y1 - p.screen.y0);
        draw(p);
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace platform::gl_pictures
