#include "engine/render/WrappedPicture.h"

#include <algorithm>

namespace engine {

namespace {
int Wrap(int v, int size) { return size > 0 ? ((v % size) + size) % size : 0; }
}  // namespace

void WrappedPicture::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    x_ = y_ = 0;
}

void WrappedPicture::Shift(int dx, int dy) {
    // Content at screen p moves to p + d, so the picture's pixel for screen q is the old one's for q - d.
    x_ = Wrap(x_ - dx, width_);
    y_ = Wrap(y_ - dy, height_);
}

std::vector<WrappedPicture::Piece> WrappedPicture::Pieces(const Rect& screen) const {
    const Rect r{std::max(0, screen.x0), std::max(0, screen.y0), std::min(width_, screen.x1),
                 std::min(height_, screen.y1)};
    std::vector<Piece> pieces;
    if (r.Empty()) return pieces;
    // Screen columns from width - origin on wrap round to the picture's start.
    const int splitX = width_ - x_, splitY = height_ - y_;
    const int xs[] = {r.x0, std::clamp(splitX, r.x0, r.x1), r.x1};
    const int ys[] = {r.y0, std::clamp(splitY, r.y0, r.y1), r.y1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const Rect part{xs[i], ys[j], xs[i + 1], ys[j + 1]};
            if (part.Empty()) continue;
            pieces.push_back({part, i == 0 ? x_ : x_ - width_, j == 0 ? y_ : y_ - height_});
        }
    return pieces;
}

}  // namespace engine
