/*
 * Polls the attackable in each late update and swaps the model's renderers only when its dead
 * state changes. The swap to the burnt look records each renderer's mesh and material in a list,
 * and the swap back restores from that list and empties it.
 */
#include "game/combat/ScorchedLook.h"

#include <memory>

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Attackable.h"
#include "game/combat/RecolouredMeshes.h"

namespace oatvale {

void ScorchedLook::Start() { attackable = GetObject()->GetComponent<Attackable>(); }

void ScorchedLook::LateUpdate() {
    const Attackable* a = attackable.Get();
    const bool dead = a && a->IsDead();
    if (dead != scorched) SetScorched(dead);
}

void ScorchedLook::SetScorched(bool value) {
    scorched = value;
    if (!value) {
        for (Original& o : originals)
            if (engine::MeshRenderer* r = o.renderer.Get()) {
                r->mesh = o.mesh;
                r->material = o.material;
            }
        originals.clear();
        return;
    }
    engine::SceneObject* model = GetObject()->Find(modelPath);
    // The state has already flipped, so a model that isn't found is not searched for again until
    // the next death.
    if (!model) return;
    for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!r->material) continue;
        originals.push_back({r, r->mesh, r->material});
        // Colour is set on a copy, since other renderers may share the material.
        auto grey = std::make_shared<engine::Material>(*r->material);
        const engine::Color c = r->material->BaseColor();
        const float lum = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        grey->SetColor(engine::Material::kColor, {lum, lum, lum, c.a});
        r->material = std::move(grey);
        r->mesh = RecolouredMeshes::Of(r->mesh, RecolouredMeshes::Look::Burnt);
    }
}

}  // namespace oatvale
