/*
 * Classifies touches by timing and by what lies under them. IsTap keeps state between calls and
 * must be fed each frame of a touch, while the interface queries are static and rely on the hit
 * test's topmost-first order.
 */
#include "game/camera/TouchHelper.h"

#include <algorithm>

#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace oatvale {

bool TouchHelper::IsTap(const engine::Touch& touch) {
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            touching = true;
            timeSinceTouch = 0;
            return false;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            if (touching && timeSinceTouch < maxTapTime) return true;
            timeSinceTouch = 0;
            touching = false;
            return false;
        default:
            // Only these middle frames count: three of 0.05 s make 0.15, a tap; five make 0.25,
            // too long.
            timeSinceTouch += engine::Time::DeltaTime();
            return false;
    }
}

bool TouchHelper::IsPointerOverUIObject() {
    const auto hits = engine::InterfaceHitTest::HitAll(engine::Input::PointerPosition());
    return std::any_of(hits.begin(), hits.end(),
                       [](const engine::SceneObject* o) { return o && o->Layer() == engine::LayerMask::kInterface; });
}

bool TouchHelper::IsTouchOverUIObjectOrItsChildren(const engine::SceneObject& panel, const engine::Touch& touch) {
    const auto hits = engine::InterfaceHitTest::HitAll(touch.position);
    if (hits.empty()) return false;
    // Only the front hit decides, so a panel covered by another widget answers false.
    const engine::SceneObject* topmost = hits.front();
    return topmost == &panel || (topmost && topmost->IsDescendantOf(panel));
}

// Appends to the vector without clearing it; the object itself is not included.
void TouchHelper::GetAllChildrenOfObject(const engine::SceneObject& object, std::vector<engine::SceneObject*>& children) {
    for (const auto& child : object.Children()) {
        GetAllChildrenOfObject(*child, children);
        children.push_back(child.get());
    }
}

}  // namespace oatvale
