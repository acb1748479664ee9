/*
 * Turns the head each frame from the rotation taken in Start, by a weight that blends between
 * resting and eating, and hides the ground shadow while the animal lies down. Parts the model
 * lacks are skipped.
 */
#include "game/content/AnimalAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/models/AnimalModels.h"
#include "game/production/AnimalController.h"

namespace oatvale {

void AnimalAnimation::Start() {
    head = GetObject()->FindDescendant(AnimalModels::kHeadChild);
    if (engine::SceneObject* h = head.Get()) restRotation = h->GetTransform().LocalRotation();
    animator = GetObject()->GetComponent<engine::Animator>();
    if (engine::SceneObject* s = GetObject()->FindDescendant("Shadow")) shadow = s->GetComponent<engine::SpriteRenderer>();
}

void AnimalAnimation::Update() {
    PoseHead(engine::Time::DeltaTime());
    if (engine::SpriteRenderer* s = shadow.Get()) {
        // Against the farm's up, which is the world's: farms stand level.
        const bool upright = (GetTransform().LocalRotation() * engine::axis::Up).y > 0.5f;
        // That y is the cosine of the tilt, so the shadow goes from 60 degrees on.
        if (s->IsEnabled() != upright) s->SetEnabled(upright);
    }
}

void AnimalAnimation::PoseHead(float dt) {
    engine::SceneObject* h = head.Get();
    if (!h) return;
    const engine::Animator* a = animator.Get();
    const bool eating = a && a->GetBool(AnimalController::Eat());
    const float target = eating ? 1.0f : 0.0f;
    // Only a resting head can be left alone: one fully down still has to peck.
    if (weight == target && target == 0) return;
    const float step = blendPerSecond * dt;
    // The clamp lands weight exactly on 0 or 1, which the equality test above needs. At 5 per
    // second the whole way takes 0.2 s.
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
