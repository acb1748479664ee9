#include <gtest/gtest.h>

#include "game/ui/WaveWarningPointer.h"

using oatvale::WaveWarningPointer;

namespace {

// Where the glow goes for marks around an 800 x 480 screen (points count up from the bottom).
TEST(WaveWarningPointerTest, TheGlowSitsOnTheScreensEdgeTowardAMarkOutOfView) {
    const engine::vec2 screen{800, 480};
    const float in = WaveWarningPointer::kThickness / 2;
    struct Case {
        const char* where;
        engine::vec3 mark;
        bool shown;
        engine::vec2 point;
        bool sideEdge;
    };
    const Case cases[] = {
        {"in view", {400, 240, 10}, false, {}, false},
        {"too near the edge to be seen whole", {20, 240, 10}, true, {in, 240}, true},
        {"far right", {2400, 240, 10}, true, {800 - in, 240}, true},
        {"above", {400, 1000, 10}, true, {400, 480 - in}, false},
        {"below and left, nearer the bottom edge", {100, -500, 10}, true, {400 - 300 * (240 - in) / 740, in}, false},
        // Behind the camera the projection is mirrored: a point projected to the left is to the right.
        {"behind the camera", {-400, 240, -5}, true, {800 - in, 240}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto placement = WaveWarningPointer::PlaceFor(c.mark, screen);
        EXPECT_EQ(placement.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_NEAR(placement.point.x, c.point.x, 0.01f);
        EXPECT_NEAR(placement.point.y, c.point.y, 0.01f);
        EXPECT_EQ(placement.sideEdge, c.sideEdge);
    }
}

}  // namespace
