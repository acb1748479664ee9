#pragma once
#include "engine/Input.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

class TouchHelper;

// The questions every bed, tree and production asks about the first touch in a frame: is it on an
// interface widget, and what does its ray hit on the farm. All of them ask the same thing about the
// same touch, so each answer is worked out once per frame and position.
class ProducibleTouch {
public:
    // TouchHelper::IsPointerOverUIObject, once per frame and pointer position.
    static bool IsPointerOverUIObject();
    // The nearest hit of the main camera's ray through the touch, against all layers; none when
    // it hits nothing or there is no main camera.
    static engine::SceneObject* HitObject(const engine::Touch& touch);
    // What a building's own tap hit: exactly one touch, not on an interface widget, ending as a
    // tap of the building's detector (which sees every such frame). None otherwise.
    static engine::SceneObject* TappedObject(TouchHelper& touchHelper);
};

}  // namespace oatvale
