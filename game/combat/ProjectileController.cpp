/*
 * Steers a shot at its target each frame and ends it in Explode, reached from a trigger contact or
 * a lost target. Arriving at the target's position does no damage by itself; that waits for
 * OnTriggerStay. Once set, exploded stops both Update and OnTriggerStay, so one shot hurts at most
 * once.
 */
#include "game/combat/ProjectileController.h"

#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/combat/Attackable.h"

namespace oatvale {

void ProjectileController::Start() {
    if (Damage == 0) throw std::runtime_error("Damage should not be 0");
    FaceTarget();
}

void ProjectileController::FaceTarget() {
    const Attackable* t = Target.Get();
    if (!t) return;
    const engine::vec3 to = t->GetTransform().Position() - GetTransform().Position();
    if (glm::length(to) < 1e-5f) return;
    const engine::vec3 dir = glm::normalize(to);
    // Straight up or down has no horizontal heading to keep.
    const engine::vec3 up = std::abs(dir.y) > 0.999f ? engine::axis::Forward : engine::axis::Up;
    GetTransform().SetRotation(glm::quatLookAtLH(dir, up));
}

void ProjectileController::Update() {
    if (exploded) return;
    const Attackable* t = Target.Get();
    if (!t) {
        Explode();
        return;
    }
    FaceTarget();
    const engine::vec3 from = GetTransform().Position();
    const engine::vec3 to = t->GetTransform().Position();
    const float step = speed * engine::Time::DeltaTime();
    const float distance = glm::length(to - from);
    // Clamped so that it cannot overshoot: at speed 12 and a 0.02 second frame the step is 0.24,
    // so 0.2 away lands on the target and 1.2 away covers a fifth. Zero distance takes the first
    // branch and is never divided by.
    GetTransform().SetPosition(distance <= step ? to : from + (to - from) * (step / distance));
}

void ProjectileController::OnTriggerStay(engine::Collider& other) {
    if (exploded) return;
    Attackable* t = Target.Get();
    if (!t || other.GetObject() != t->GetObject()) return;
    engine::Audio::Play("slimehit");
    t->OnAttacked(Damage);
    Explode();
}

void ProjectileController::Explode() {
    exploded = true;
    engine::Scene& scene = GetObject()->GetScene();
    if (explosion) scene.Instantiate(*explosion, GetTransform().Position(), GetTransform().Rotation());
    scene.Destroy(GetObject());
}

}  // namespace oatvale
