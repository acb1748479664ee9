#include <gtest/gtest.h>

#include <vector>

#include "engine/render/WrappedPicture.h"

using namespace engine;
using Rect = WrappedPicture::Rect;

namespace {

constexpr int kW = 11, kH = 7;  // odd sizes, so no shift lines up with half the picture

int Wrap(int v, int size) { return ((v % size) + size) % size; }

TEST(WrappedPictureTest, PiecesCoverTheScreenRectOnceEachPixelAtItsWrappedPlace) {
    const struct {
        int shiftX, shiftY;
        Rect screen;
        size_t pieces;
    } cases[] = {
        {0, 0, {0, 0, kW, kH}, 1},    // at rest the picture is the screen
        {-3, 0, {0, 0, kW, kH}, 2},   // wrapped across: two columns of pieces
        {2, -4, {0, 0, kW, kH}, 4},   // both ways
        {-3, -2, {0, 0, 2, 3}, 1},    // a corner that stays on one side of the seam
        {-3, -2, {7, 4, 9, 6}, 4},    // a rect across both seams
        {5, 1, {-4, -2, 30, 3}, 4},   // clipped to the screen first
        {5, 1, {12, 0, 20, kH}, 0},   // wholly off the screen
        {-kW, kH, {0, 0, kW, kH}, 1}, // a whole turn is no shift
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shift " << c.shiftX << "," << c.shiftY);
        WrappedPicture picture;
        picture.Reset(kW, kH);
        picture.Shift(c.shiftX, c.shiftY);
        const std::vector<WrappedPicture::Piece> pieces = picture.Pieces(c.screen);
        EXPECT_EQ(pieces.size(), c.pieces);
        std::vector<int> screenHits(kW * kH, 0), pictureHits(kW * kH, 0);
        for (const WrappedPicture::Piece& p : pieces)
            for (int y = p.screen.y0; y < p.screen.y1; ++y)
                for (int x = p.screen.x0; x < p.screen.x1; ++x) {
                    ++screenHits[y * kW + x];
                    const int px = x + p.dx, py = y + p.dy;
                    ASSERT_TRUE(px >= 0 && px < kW && py >= 0 && py < kH) << "piece leaves the picture";
                    EXPECT_EQ(px, Wrap(x - c.shiftX, kW));
                    EXPECT_EQ(py, Wrap(y - c.shiftY, kH));
                    ++pictureHits[py * kW + px];
                }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const bool inside = x >= c.screen.x0 && x < c.screen.x1 && y >= c.screen.y0 && y < c.screen.y1;
                EXPECT_EQ(screenHits[y * kW + x], inside ? 1 : 0) << x << "," << y;
                EXPECT_LE(pictureHits[y * kW + x], 1);
            }
    }
}

// Pans of every size and way, the uncovered strips drawn into the picture through their pieces:
// read back through the pieces, the picture is always the screen a full redraw would show.
TEST(WrappedPictureTest, APictureScrolledInPlaceShowsWhatTheScreenWould) {
    WrappedPicture picture;
    picture.Reset(kW, kH);
    std::vector<int> stored(kW * kH);
    int cameraX = 0, cameraY = 0;
    // What the screen shows at (x, y) with the camera at its place: a world pixel's own number.
    auto world = [&](int x, int y) { return (x - cameraX) * 1000 + (y - cameraY); };
    auto draw = [&](const Rect& screen) {
        for (const WrappedPicture::Piece& p : picture.Pieces(screen))
            for (int y = p.screen.y0; y < p.screen.y1; ++y)
                for (int x = p.screen.x0; x < p.screen.x1; ++x) stored[(y + p.dy) * kW + x + p.dx] = world(x, y);
    };
    draw({0, 0, kW, kH});
    const int pans[][2] = {{1, 0}, {0, -1}, {3, 2}, {-5, 4}, {-2, -6}, {10, 0}, {0, 6}, {-1, -1}, {4, -3}};
    for (const auto& pan : pans) {
        SCOPED_TRACE(::testing::Message() << "pan " << pan[0] << "," << pan[1]);
        const int dx = pan[0], dy = pan[1];
        cameraX += dx;
        cameraY += dy;
        picture.Shift(dx, dy);
        // The strips a pan uncovers: the columns and rows that came in from outside.
        if (dx > 0) draw({0, 0, dx, kH});
        if (dx < 0) draw({kW + dx, 0, kW, kH});
        if (dy > 0) draw({0, 0, kW, dy});
        if (dy < 0) draw({0, kH + dy, kW, kH});
        for (const WrappedPicture::Piece& p : picture.Pieces({0, 0, kW, kH}))
            for (int y = p.screen.y0; y < p.screen.y1; ++y)
                for (int x = p.screen.x0; x < p.screen.x1; ++x)
                    ASSERT_EQ(stored[(y + p.dy) * kW + x + p.dx], world(x, y)) << x << "," << y;
    }
}

}  // namespace
