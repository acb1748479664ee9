/*
 * Poses the model child from the flags Enemy sets on the animator. A lunge takes precedence over
 * hopping, and attackTime below zero means that none is running; with neither, the model returns
 * to its rest pose.
 */
#include "game/combat/SlimeAnimation.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/combat/Enemy.h"

namespace oatvale {

void SlimeAnimation::Start() {
    animator = GetObject()->GetComponent<engine::Animator>();
    model = GetObject()->Find("Model");
}

void SlimeAnimation::LateUpdate() {
    engine::Animator* a = animator.Get();
    engine::SceneObject* m = model.Get();
    if (!a || !m) return;
    const float dt = engine::Time::DeltaTime();
    if (a->ConsumeTrigger(Enemy::AttackTriggerName)) attackTime = 0;
    float lift = 0, forward = 0, squash = 0;
    if (attackTime >= 0) {
        attackTime += dt;
        const float t = std::min(1.0f, attackTime / attackSeconds);
        const float s = std::sin(t * 3.14159265f);
        forward = lungeDistance * s;
        lift = 0.15f * s;
        squash = -0.25f * s;  // stretched along the lunge
        if (t >= 1) attackTime = -1;
    } else if (a->GetBool(Enemy::IsWalingBoolName)) {
        hopPhase += dt * hopsPerSecond * 3.14159265f;
        // The absolute sine gives one hop per pi of phase. On the ground s is 0 and squash 0.14,
        // so height is 0.86; at the top squash is -0.08 and height 1.08.
        const float s = std::abs(std::sin(hopPhase));
        lift = hopHeight * s;
        // Flattened on landing, tall in the air.
        squash = 0.22f * (1 - s) - 0.08f;
    } else {
        hopPhase = 0;
    }
    m->GetTransform().SetLocalPosition({0, lift, forward});
    m->GetTransform().SetLocalScale({1 + squash * 0.6f, 1 - squash, 1 + squash * 0.6f});
}

}  // namespace oatvale
