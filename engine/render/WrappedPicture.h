#pragma once
#include <vector>

#include "engine/render/StillPicture.h"

namespace engine {

// A picture kept across pans without being copied: it scrolls in place around an origin, the
// screen's pixel p kept at (p + origin) wrapped to the picture's size, so a pan moves the origin
// and only the strips it uncovers are drawn, where they land in the picture.
class WrappedPicture {
public:
    using Rect = StillPicture::Rect;
    // A part of a screen rectangle that lies in the picture unbroken: at `screen` + (dx, dy).
    struct Piece {
        Rect screen;
        int dx = 0, dy = 0;
        bool operator==(const Piece&) const = default;
    };

    void Reset(int width, int height);
    // The picture now shows the screen shifted by (dx, dy) pixels: what was at p is now at p + d.
    void Shift(int dx, int dy);
    int OriginX() const { return x_; }
    int OriginY() const { return y_; }
    bool AtZero() const { return x_ == 0 && y_ == 0; }
    // Where `screen` (clipped to the screen) lies in the picture: one to four pieces.
    std::vector<Piece> Pieces(const Rect& screen) const;

private:
    int width_ = 0, height_ = 0, x_ = 0, y_ = 0;
};

}  // namespace engine
