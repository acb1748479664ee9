#pragma once
#include <vector>

#include "engine/Input.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// Answers three questions about touch input: did this touch end as a tap, is the pointer over an
// interface widget, and is a touch over a given panel. Each tap-detecting controller owns one.
class TouchHelper {
public:
    // Seconds: a touch held this long or longer is not a tap.
    static constexpr float maxTapTime = 0.2f;

    // Call once per frame with the current first touch. A tap is a touch whose frames strictly
    // between its first and last add up to under maxTapTime; how far the finger went does not
    // matter. After a tap the instance stays "touching" until the next touch begins, so asking
    // again in the same frame answers true again.
    bool IsTap(const engine::Touch& touch);

    // Some widget on the interface layer lies under the pointer.
    static bool IsPointerOverUIObject();
    // The topmost widget under the touch is the panel itself or one of its descendants.
    static bool IsTouchOverUIObjectOrItsChildren(const engine::SceneObject& panel, const engine::Touch& touch);
    // Each child's descendants first, then the child itself, for every child in order.
    static void GetAllChildrenOfObject(const engine::SceneObject& object, std::vector<engine::SceneObject*>& children);

    float TimeSinceTouch() const { return timeSinceTouch; }
    bool Touching() const { return touching; }

private:
    float timeSinceTouch = 0;
    bool touching = false;
};

}  // namespace oatvale
