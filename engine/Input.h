#pragma once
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

    static void SetFrameTouches(std::vector<Touch> touches);
    static void SetPointerPosition(vec2 p) { pointer_ = p; }
    static void Reset();

private:
    static inline std::vector<Touch> touches_;
    static inline vec2 pointer_{0, 0};
};

}  // namespace engine
