#include "game/combat/ScorchedLook.h"

#include <memory>
#include <unordered_map>

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Attackable.h"

namespace oatvale {

engine::Color ScorchedLook::Burnt(const engine::Color& c) {
    const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float k = 0.55f;
    return {grey * k + 0.07f, grey * k + 0.06f, grey * k + 0.05f, c.a};
}

engine::MeshRef ScorchedLook::BurntMesh(const engine::MeshRef& mesh) {
    if (!mesh) return mesh;
    static std::unordered_map<uint64_t, engine::MeshRef> burnt;
    engine::MeshRef& copy = burnt[mesh->Id()];
    if (!copy) {
        copy = std::make_shared<engine::Mesh>(*mesh);
        for (engine::Vertex& v : copy->vertices) {
            const engine::Color c = Burnt({v.color.x, v.color.y, v.color.z, v.color.w});
            v.color = {c.r, c.g, c.b, c.a};
        }
    }
    return copy;
}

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
    if (!model) return;
    for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!r->material) continue;
        originals.push_back({r, r->mesh, r->material});
        auto grey = std::make_shared<engine::Material>(*r->material);
        const engine::Color c = r->material->BaseColor();
        const float lum = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        grey->SetColor(engine::Material::kColor, {lum, lum, lum, c.a});
        r->material = std::move(grey);
        r->mesh = BurntMesh(r->mesh);
    }
}

}  // namespace oatvale
