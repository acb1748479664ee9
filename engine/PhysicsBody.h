#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A body moved by the physics step: velocity, linear drag, instantaneous velocity changes.
// No gravity; nothing else pushes it.
class PhysicsBody : public Component {
public:
    vec3 velocity{0, 0, 0};
    float drag = 0;

    void AddVelocityChange(const vec3& dv) { velocity += dv; }
    // One physics step: drag slows the body, then it moves; a crawl this slow counts as at rest.
    void Step(float dt);

    static constexpr float kSleepSpeed = 1e-3f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
