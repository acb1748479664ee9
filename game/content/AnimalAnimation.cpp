#include "game/content/AnimalAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/content/models/AnimalModels.h"
#include "game/production/AnimalController.h"

namespace oatvale {

void EatAnimation::Start() {
    head = GetObject()->FindDescendant(AnimalModels::kHeadChild);
    if (engine::SceneObject* h = head.Get()) restRotation = h->GetTransform().LocalRotation();
    animator = GetObject()->GetComponent<engine::Animator>();
}

void EatAnimation::Update() {
    engine::SceneObject* h = head.Get();
    if (!h) return;
    const engine::Animator* a = animator.Get();
    const bool eating = a && a->GetBool(AnimalController::Eat());
    const float dt = engine::Time::DeltaTime();
    const float target = eating ? 1.0f : 0.0f;
    const float step = blendPerSecond * dt;
    weight = weight < target ? std::min(target, weight + step) : std::max(target, weight - step);
    if (weight <= 0) {
        phase = 0;
        h->GetTransform().SetLocalRotation(restRotation);
        return;
    }
    phase = std::fmod(phase + pecksPerSecond * dt, 1.0f);
    const float peck = std::sin(phase * 6.2831853f) * peckDegrees;
    h->GetTransform().SetLocalRotation(restRotation * engine::FromEuler({(headDownDegrees + peck) * weight, 0, 0}));
}

}  // namespace oatvale
