/*
 * Checks when a picture kept from an earlier view can be shifted and reused, and when it must be
 * redrawn. Each test builds keys with Seen and hands them to StillPicture::From, whose plan gives
 * the shift and the strips left to draw. The last test covers the snapping of a view to whole
 * pixels, the kind of offset the pan tests feed in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/StillPicture.h"

using namespace engine;

namespace {

constexpr int kW = 40, kH = 30;

// A key seen through a view shifted by whole pixels: x and y in clip space are pixels over half
// the size.
StillPicture::Key Seen(float px, float py, std::vector<StillPicture::Patch> patches = {}) {
    // Two keys from here differ only in offset and patches. With half sizes of 20 and 15, px = 3
    // gives a clip offset of 0.15.
    StillPicture::Key k;
    k.viewProj[0][0] = 0.05f;
    k.viewProj[1][1] = 0.07f;
    k.viewProj[2][2] = 0.002f;
    k.viewProj[3][0] = px / (kW * 0.5f);
    k.viewProj[3][1] = py / (kH * 0.5f);
    k.viewProj[3][2] = -0.1f;
    k.width = kW;
    k.height = kH;
    k.patches = std::move(patches);
    return k;
}

TEST(StillPictureTest, APanShiftsThePictureAndUncoversDisjointStripsThatFillTheRest) {
    const struct {
        int dx, dy;
    } pans[] = {{0, 0}, {3, 0}, {-3, 0}, {0, 2}, {0, -2}, {3, -2}, {-5, 4}, {kW - 1, 0}};
    // The last pan, kW - 1, leaves a single column of the kept picture in view; a pan of kW,
    // tested below, leaves none.
    for (const auto& pan : pans) {
        SCOPED_TRACE(testing::Message() << pan.dx << ", " << pan.dy);
        const StillPicture::Plan plan = StillPicture::From(Seen(0, 0), Seen(float(pan.dx), float(pan.dy)));
        ASSERT_TRUE(plan.fromKept);
        EXPECT_EQ(plan.dx, pan.dx);
        EXPECT_EQ(plan.dy, pan.dy);
        // Every pixel once: from the shifted picture or from exactly one strip.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // With dx = 3, column 3 shows kept column 0, and columns 0 to 2 have to come from
                // a strip.
                const int sx = x - pan.dx, sy = y - pan.dy;
                int times = sx >= 0 && sx < kW && sy >= 0 && sy < kH;
                // Rects exclude x1 and y1. On a diagonal pan, a corner claimed by two strips would
                // count twice here.
                for (const StillPicture::Rect& r : plan.strips) times += x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                ASSERT_EQ(times, 1) << "pixel " << x << ", " << y;
            }
    }
}

TEST(StillPictureTest, WhatTheShiftedPictureWouldShowWrongOrTooFarAPanRedrawsIt) {
    const StillPicture::Patch house{1, 1, 0, {10, 10, 20, 20}};
    const StillPicture::Patch changed{1, 2, 0, {10, 10, 20, 20}};
    const StillPicture::Patch newInside{2, 1, 0, {5, 5, 8, 8}};
    const StillPicture::Patch newInStrip{2, 1, 0, {-6, 5, 1, 8}};  // only where a pan of 2 uncovers
    const StillPicture::Key kept = Seen(0, 0, {house});
    EXPECT_TRUE(StillPicture::From(kept, Seen(2, 0, {house})).fromKept);
    EXPECT_FALSE(StillPicture::From(kept, Seen(2, 0, {changed})).fromKept) << "a patch built again";
    EXPECT_FALSE(StillPicture::From(kept, Seen(2, 0, {house, newInside})).fromKept) << "a new patch in the shown part";
    EXPECT_TRUE(StillPicture::From(kept, Seen(2, 0, {house, newInStrip})).fromKept) << "a patch come into view";
    EXPECT_FALSE(StillPicture::From(kept, Seen(2, 0, {})).fromKept) << "a patch gone from the shown part";
    // Shifted by -25, the house's columns 10 to 20 land at -15 to -5, so its absence from the new
    // key doesn't matter.
    EXPECT_TRUE(StillPicture::From(kept, Seen(-25, 0, {})).fromKept) << "a patch panned out of view";
    EXPECT_FALSE(StillPicture::From(kept, Seen(kW, 0, {house})).fromKept) << "nothing of the picture left";

    StillPicture::Key zoomed = Seen(0, 0, {house});
    zoomed.viewProj[0][0] *= 1.1f;
    EXPECT_FALSE(StillPicture::From(kept, zoomed).fromKept);
    StillPicture::Key deeper = Seen(0, 0, {house});
    // Nothing moves across the screen here; the depth offset alone forces the redraw.
    deeper.viewProj[3][2] += 0.01f;
    EXPECT_FALSE(StillPicture::From(kept, deeper).fromKept) << "depth measured from elsewhere";
    StillPicture::Key other = Seen(0, 0, {house});
    other.background = {1, 0, 0, 1};
    EXPECT_FALSE(StillPicture::From(kept, other).fromKept);
}

TEST(StillPictureTest, WholePixelsMovesTheViewByLessThanHalfAPixelOntoTheGrid) {
    const glm::mat4 m = Seen(3.4f, -7.6f).viewProj;
    const glm::mat4 snapped = StillPicture::WholePixels(m, kW, kH);
    // Multiplying by half the size turns the clip offset back into pixels: 3.4 goes to 3 and -7.6
    // to -8, each a move of 0.4.
    EXPECT_NEAR(snapped[3][0] * kW * 0.5f, 3.0f, 1e-5f);
    EXPECT_NEAR(snapped[3][1] * kH * 0.5f, -8.0f, 1e-5f);
    EXPECT_EQ(snapped[3][2], m[3][2]);
    // SameShape has to accept views that differ in their x and y offsets.
    EXPECT_TRUE(StillPicture::SameShape(snapped, m));
}

}  // namespace
