#pragma once
#include "engine/Input.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The object under a tap on the farm: the nearest hit of the main camera's ray through the touch,
// against all layers. Every bed, tree and production asks the same question about the same touch
// in a frame, so the answer is worked out once per frame and touch position.
class ProducibleTapRay {
public:
    // None when the ray hits nothing or there is no main camera.
    static engine::SceneObject* HitObject(const engine::Touch& touch);
};

}  // namespace oatvale
