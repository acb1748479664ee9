/*
 * Moves one body by its own velocity and lists it with its scene while enabled.
 */
#include "engine/PhysicsBody.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

void PhysicsBody::Step(float dt) {
    // The clamp stops drag from reversing the motion: drag 30 at dt 0.05 gives factor 0, not -0.5.
    velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    if (glm::length(velocity) < kSleepSpeed) velocity = vec3(0);
    if (velocity != vec3(0)) GetTransform().Translate(velocity * dt);
}

void PhysicsBody::OnEnable() { GetObject()->GetScene().RegisterBody(this); }
void PhysicsBody::OnDisable() { GetObject()->GetScene().UnregisterBody(this); }

}  // namespace engine
