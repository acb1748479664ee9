#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Input.h"

namespace platform {

// Turns the window's pointer events into the engine's touches, one frame at a time: the mouse
// and every touch-screen finger are fingers with small ids, a press and a release inside one
// frame still begin in one frame and end in the next, and wheel notches play a short two-finger
// pinch around the pointer (one finger still, the other moving) so the view zooms without panning.
class TouchTracker {
public:
    static constexpr int kPinchFingerA = 100, kPinchFingerB = 101;
    static constexpr float kPinchStart = 240;    // pixels between the played fingers
    static constexpr float kPinchPerNotch = 36;  // pixels of spread per wheel notch
    static constexpr int kPinchIdleToLift = 8;   // frames without the wheel before the fingers lift

    // `key` names a pointer (the mouse, an SDL finger); positions are engine screen pixels.
    void Down(int64_t key, engine::vec2 position);
    void Move(int64_t key, engine::vec2 position);
    void Up(int64_t key, engine::vec2 position);
    void Wheel(float notches, engine::vec2 pointer);
    // This frame's touches; the wheel notches since the last frame are in WheelDelta.
    std::vector<engine::Touch> Frame();
    float WheelDelta() const { return lastWheel_; }
    bool Pinching() const { return pinching_; }

private:
    struct Finger {
        int id = 0;
        engine::vec2 position{0, 0};
        engine::vec2 reported{0, 0};
        bool began = false;
        bool ended = false;
    };
    void WheelPinch(std::vector<engine::Touch>& out);

    std::map<int64_t, Finger> fingers_;
    int nextId_ = 0;
    float wheel_ = 0;
    float lastWheel_ = 0;
    float pendingWheel_ = 0;
    engine::vec2 pointer_{0, 0};
    bool pinching_ = false;
    int idleFrames_ = 0;
    engine::vec2 anchor_{0, 0};
    float distance_ = 0;
};

}  // namespace platform
