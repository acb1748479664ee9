#pragma once
#include "engine/Input.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

class TouchHelper;

// The object under a tap on the farm: the nearest hit of the main camera's ray through the touch,
// against all layers. Every bed, tree and production asks the same question about the same touch
// in a frame, so the answer is worked out once per frame and touch position.
class ProducibleTapRay {
public:
    // None when the ray hits nothing or there is no main camera.
    static engine::SceneObject* HitObject(const engine::Touch& touch);
    // What a building's own tap hit: exactly one touch, not on an interface widget, ending as a
    // tap of the building's detector (which sees every such frame). None otherwise.
    static engine::SceneObject* TappedObject(TouchHelper& touchHelper);
};

}  // namespace oatvale
