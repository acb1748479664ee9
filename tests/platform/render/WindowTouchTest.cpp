// The window's pointer events as the engine's touches: the mouse, touch-screen fingers and the
// wheel played as a pinch.
#ifdef OATVALE_HAS_WINDOW
#include <gtest/gtest.h>

#include "platform/sdl/TouchTracker.h"

using engine::TouchPhase;
using engine::vec2;
using platform::TouchTracker;

namespace {

TEST(WindowTouch, FingersBeginMoveAndEndOneFrameAtATime) {
    TouchTracker t;
    t.Down(-1, {10, 10});
    auto f = t.Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].fingerId, 0);

    t.Move(-1, {14, 13});
    t.Down(7, {300, 200});  // a second finger from the touch screen
    f = t.Frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[0].deltaPosition, vec2(4, 3));
    EXPECT_EQ(f[1].phase, TouchPhase::Began);
    EXPECT_EQ(f[1].fingerId, 1);

    f = t.Frame();
    EXPECT_EQ(f[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f[0].deltaPosition, vec2(0, 0));

    t.Up(-1, {20, 20});
    t.Move(7, {310, 200});
    f = t.Frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].position, vec2(20, 20));
    EXPECT_EQ(f[1].phase, TouchPhase::Moved);
    EXPECT_EQ(t.Frame().size(), 1u) << "the lifted finger is gone";
    t.Up(7, {310, 200});
    t.Frame();
    EXPECT_TRUE(t.Frame().empty());

    // A click inside one frame still begins, then ends in the next; ids start again at 0.
    t.Down(-1, {50, 50});
    t.Up(-1, {50, 50});
    f = t.Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].fingerId, 0);
    f = t.Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    // Moves and lifts of a finger that is not down change nothing.
    t.Move(3, {1, 1});
    t.Up(3, {1, 1});
    EXPECT_TRUE(t.Frame().empty());
}

TEST(WindowTouch, TheWheelPlaysAPinchThatZoomsWithoutPanning) {
    TouchTracker t;
    const vec2 pointer{400, 300};
    t.Wheel(2, pointer);  // two notches towards the screen: zoom in, the fingers spread
    auto f = t.Frame();
    EXPECT_EQ(t.WheelDelta(), 2);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[1].phase, TouchPhase::Began);
    EXPECT_EQ((f[0].position + f[1].position) / 2.0f, pointer);
    const float start = f[1].position.x - f[0].position.x;

    f = t.Frame();
    EXPECT_EQ(t.WheelDelta(), 0);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ((f[0].position + f[1].position) / 2.0f, pointer) << "the midpoint stays: no pan";
    EXPECT_EQ(f[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(f[1].position.x - f[0].position.x, start + 2 * TouchTracker::kPinchPerNotch);

    t.Wheel(-1, pointer);  // back one notch: the fingers close
    f = t.Frame();
    EXPECT_FLOAT_EQ(f[1].position.x - f[0].position.x, start + TouchTracker::kPinchPerNotch);

    // Left alone, the fingers lift together after a few quiet frames.
    for (int i = 1; i < TouchTracker::kPinchIdleToLift; ++i) {
        f = t.Frame();
        ASSERT_EQ(f[1].phase, TouchPhase::Stationary) << i;
    }
    f = t.Frame();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(t.Frame().empty());
    EXPECT_FALSE(t.Pinching());
}

TEST(WindowTouch, AFingerOnTheScreenWinsOverTheWheel) {
    TouchTracker t;
    t.Down(-1, {10, 10});
    t.Wheel(3, {10, 10});
    auto f = t.Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_FALSE(t.Pinching());
    t.Frame();
    EXPECT_EQ(t.Frame().size(), 1u) << "the dropped notches do not start a pinch later";
}

}  // namespace
#endif
