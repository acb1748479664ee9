#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Screen positions are pixels from the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    vec2 position{0, 0};
    vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// This frame's touches, filled by the backend before the frame runs.
class Input {
public:
    static int TouchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index);  // throws when out of range
    static const std::vector<Touch>& Touches() { return touches_; }
    // Where the pointer is: the primary touch on a touch screen, else the last known position.
    static vec2 PointerPosition() { return pointer_; }

    // Fills the frame's touches. A touch capture, when set, sees them first; when it answers true
    // (something covers the whole screen, such as an advertisement) the game sees no touches.
    static void SetFrameTouches(std::vector<Touch> touches);
    using TouchCapture = std::function<bool(const std::vector<Touch>& touches)>;
    static void SetTouchCapture(TouchCapture capture) { capture_ = std::move(capture); }
    static void SetPointerPosition(vec2 p) { pointer_ = p; }
    static void Reset();

    // Mouse-wheel notches this frame (positive: away from the user, zoom in); desktop only, the
    // window also plays the wheel as a pinch so touch-only code zooms too.
    static float WheelDelta() { return wheel_; }
    static void SetWheelDelta(float notches) { wheel_ = notches; }

private:
    static inline std::vector<Touch> touches_;
    static inline vec2 pointer_{0, 0};
    static inline float wheel_ = 0;
    static inline TouchCapture capture_;
};

}  // namespace engine
