#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/StillPicture.h"

namespace engine {

// Where a picture changed since the last frame, on a grid of square tiles: rectangles go in, grown
// by a margin, and the tiles they meet come out as runs along each row, so a pass over only those
// parts is a single draw of few rectangles.
class ChangedTiles {
public:
    using Rect = StillPicture::Rect;
    static constexpr int kTile = 16;

    void Reset(int width, int height);
    // Grown by `margin` pixels every way; what lies outside the picture is dropped.
    void Add(const Rect& rect, int margin);
    // The band `margin` pixels wide along the picture's four edges.
    void AddEdges(int margin);
    bool Empty() const;
    // Pixel rectangles covering every changed tile, clipped to the picture, bottom row first.
    std::vector<Rect> Runs() const;
    int ChangedCount() const;

private:
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
};

}  // namespace engine
