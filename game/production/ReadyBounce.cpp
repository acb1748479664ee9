#include "game/production/ReadyBounce.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace oatvale {

void ReadyBounce::Start() {
    basePosition = GetObject()->GetTransform().LocalPosition();
    baseScale = GetObject()->GetTransform().LocalScale();
}

void ReadyBounce::Update() {
    phase = std::fmod(phase + engine::Time::DeltaTime() / period, 1.0f);
    const float hop = std::sin(3.14159265f * phase);  // 0 on the ground, 1 at the top
    engine::Transform& t = GetObject()->GetTransform();
    t.SetLocalPosition(basePosition + engine::vec3(0, height * hop, 0));
    // Flattened a little near the ground, stretched a little in the air.
    const float s = squash * (hop - 0.5f) * 2;
    t.SetLocalScale({baseScale.x * (1 - 0.5f * s), baseScale.y * (1 + s), baseScale.z * (1 - 0.5f * s)});
}

}  // namespace oatvale
