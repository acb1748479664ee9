#include "game/combat/SlimeHitReaction.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"

namespace oatvale {

void SlimeHitReaction::Start() { model = GetObject()->Find("Model"); }

void SlimeHitReaction::OnHit() {
    sinceHit = 0;
    SetLit(true);
}

float SlimeHitReaction::KnockOffset(float fraction, float distance) {
    if (fraction <= 0 || fraction >= 1) return 0;
    constexpr float kOut = 0.25f;
    return distance * (fraction < kOut ? fraction / kOut : (1 - fraction) / (1 - kOut));
}

void SlimeHitReaction::LateUpdate() {
    if (sinceHit < 0) return;
    sinceHit += engine::Time::DeltaTime();
    if (!Flashing()) SetLit(false);
    const float length = std::max(knockBackSeconds, 0.001f);
    if (engine::SceneObject* m = model.Get()) {
        const float back = KnockOffset(sinceHit / length, knockBack);
        engine::vec3 at = m->GetTransform().LocalPosition();
        at.z -= back;
        at.y += 0.3f * back;
        m->GetTransform().SetLocalPosition(at);
    }
    if (sinceHit >= length && !Flashing()) sinceHit = -1;
}

// The model's colours pushed most of the way to white, and back.
void SlimeHitReaction::SetLit(bool value) {
    if (value == lit) return;
    lit = value;
    engine::SceneObject* m = model.Get();
    if (!m) return;
    if (lit) {
        colours.clear();
        for (engine::MeshRenderer* r : m->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Color c = r->GetMaterial().BaseColor();
            colours.emplace_back(r, c);
            const float k = 0.7f;
            r->GetMaterial().SetColor(engine::Material::kColor,
                                      {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a});
        }
        return;
    }
    for (auto& [renderer, colour] : colours)
        if (engine::MeshRenderer* r = renderer.Get()) r->GetMaterial().SetColor(engine::Material::kColor, colour);
    colours.clear();
}

}  // namespace oatvale
