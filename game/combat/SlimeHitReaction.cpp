/*
 * A hit restarts one timer that drives both the flash and the knock-back. Each late update
 * advances it, restores the meshes once the flash is over and offsets the model, until both
 * effects have run out and the timer returns to its idle value of -1.
 */
#include "game/combat/SlimeHitReaction.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/RecolouredMeshes.h"

namespace oatvale {

void SlimeHitReaction::Start() { model = GetObject()->Find("Model"); }

void SlimeHitReaction::OnHit() {
    sinceHit = 0;
    SetLit(true);
}

float SlimeHitReaction::KnockOffset(float fraction, float distance) {
    if (fraction <= 0 || fraction >= 1) return 0;
    constexpr float kOut = 0.25f;
    // For a distance of 0.5, fraction 0.125 gives 0.25, 0.25 the full 0.5, and 0.625 is back at
    // 0.25.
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
        // Subtracted from the position found this frame, so the offsets would add up if nothing
        // reset the model between frames.
        at.z -= back;
        at.y += 0.3f * back;
        m->GetTransform().SetLocalPosition(at);
    }
    if (sinceHit >= length && !Flashing()) sinceHit = -1;
}

void SlimeHitReaction::SetLit(bool value) {
    // A second hit during the flash must stop here, or the lit meshes would be recorded as the
    // originals.
    if (value == lit) return;
    lit = value;
    if (!lit) {
        for (auto& [renderer, mesh] : meshes)
            if (engine::MeshRenderer* r = renderer.Get()) r->mesh = mesh;
        meshes.clear();
        return;
    }
    engine::SceneObject* m = model.Get();
    if (!m) return;
    for (engine::MeshRenderer* r : m->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        meshes.emplace_back(r, r->mesh);
        r->mesh = RecolouredMeshes::Of(r->mesh, RecolouredMeshes::Look::Lit);
    }
}

}  // namespace oatvale
