/*
 * Turns changed rectangles into tile runs and compares them, pixel by pixel, with a plain
 * reckoning done in the test. Each case goes through Reset, then Add or AddEdges, then Runs, while
 * the same rectangles are grown by hand into a second list to judge against. A separate case pins
 * exact numbers for one block of tiles and shows that Reset drops the marks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ChangedTiles.h"

using namespace engine;
using Rect = ChangedTiles::Rect;

namespace {

// How many runs cover each pixel of a width x height picture.
std::vector<int> Coverage(const std::vector<Rect>& runs, int width, int height) {
    // Loops below are clamped to the picture, so a run reaching outside it can't write past this
    // array; the clipping itself is tested separately.
    std::vector<int> covered(size_t(width * height), 0);
    for (const Rect& r : runs)
        for (int y = std::max(0, r.y0); y < std::min(height, r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(width, r.x1); ++x) ++covered[size_t(y * width + x)];
    return covered;
}

// Half-open: x1 and y1 are the first pixels outside.
bool Inside(const Rect& r, int x, int y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

TEST(ChangedTilesTest, RunsCoverEveryChangedPixelOnceAndOnlyTheTilesTheChangesMeet) {
    // The last column and row are therefore cut short, which is where clipping matters.
    constexpr int kW = 100, kH = 70, kT = ChangedTiles::kTile;  // not whole tiles either way
    const struct {
        const char* what;
        std::vector<Rect> rects;
        int margin;
        bool edges;
    } cases[] = {
        {"nothing", {}, 3, false},
        {"one inside", {{20, 20, 30, 25}}, 0, false},
        {"grown by the margin", {{20, 20, 30, 25}}, 6, false},
        {"past the picture's corner", {{90, 60, 140, 90}}, 2, false},
        {"wholly outside", {{-50, -50, -10, -10}, {200, 10, 220, 20}}, 4, false},
        {"two overlapping and one apart", {{5, 5, 40, 30}, {30, 20, 60, 50}, {80, 0, 81, 1}}, 1, false},
        {"the edges", {}, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedTiles tiles;
        tiles.Reset(kW, kH);
        std::vector<Rect> grown;
        for (const Rect& r : c.rects) {
            tiles.Add(r, c.margin);
            grown.push_back({r.x0 - c.margin, r.y0 - c.margin, r.x1 + c.margin, r.y1 + c.margin});
        }
        // The edges amount to four strips as thick as the margin, here 6 pixels, overlapping in
        // the corners.
        if (c.edges) {
            tiles.AddEdges(c.margin);
            grown.push_back({0, 0, kW, c.margin});
            grown.push_back({0, kH - c.margin, kW, kH});
            grown.push_back({0, 0, c.margin, kH});
            grown.push_back({kW - c.margin, 0, kW, kH});
        }
        const std::vector<Rect> runs = tiles.Runs();
        const std::vector<int> covered = Coverage(runs, kW, kH);
        for (const Rect& r : runs) {
            EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= kW && r.y1 <= kH) << "clipped to the picture";
            EXPECT_FALSE(r.Empty());
        }
        int changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int n = covered[size_t(y * kW + x)];
                ASSERT_LE(n, 1) << "at " << x << ", " << y << ": runs do not overlap";
                // Changed: its tile meets a grown rectangle.
                const Rect tile{x / kT * kT, y / kT * kT, x / kT * kT + kT, y / kT * kT + kT};
                bool meets = false, in = false;
                for (const Rect& g : grown) {
                    meets = meets || g.Meets(tile);
                    in = in || Inside(g, x, y);
                }
                ASSERT_EQ(n == 1, meets) << "at " << x << ", " << y;
                // Doesn't go through Meets, so a changed pixel left out shows up even if Meets
                // misjudged its tile.
                ASSERT_TRUE(!in || n == 1) << "at " << x << ", " << y;
                changed += n;
            }
        EXPECT_EQ(tiles.Empty(), changed == 0);
        EXPECT_EQ(tiles.Empty(), runs.empty());
    }
}

TEST(ChangedTilesTest, ABlockOfTilesComesOutAsOneRectangle) {
    ChangedTiles tiles;
    tiles.Reset(1280, 720);
    // With 16-pixel tiles, 100 rounds down to 96 on both axes, 190 rounds up to 192 and 170 to
    // 176. That is 96 by 80 pixels, or 6 columns by 5 rows.
    tiles.Add({100, 100, 190, 170}, 0);
    const std::vector<Rect> runs = tiles.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (Rect{96, 96, 192, 176}));
    EXPECT_EQ(tiles.ChangedCount(), 6 * 5);
    // Reset forgets it.
    tiles.Reset(1280, 720);
    EXPECT_TRUE(tiles.Empty());
}

}  // namespace
