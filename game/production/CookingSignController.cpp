/*
 * Loops a set of puffs upward on a child object of the generator while one of its cookings is
 * producing. Awake builds the puffs once and hides their root; Update asks IsCooking each frame,
 * matches the root to the answer, and advances the one clock from which Animate derives each
 * puff's position, size and opacity. The clock stands still while the sign is hidden, so the puffs
 * resume where they stopped.
 */
#include "game/production/CookingSignController.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/production/GeneratorController.h"

namespace oatvale {

void CookingSignController::Awake() {
    generator = GetObject()->GetComponent<GeneratorController>();
    engine::SceneObject* root = GetObject()->CreateChild(kSignName);
    sign = root;
    // Static, so the mesh is built on first use and shared by the signs of all generators.
    static const engine::MeshRef puffMesh = engine::MeshBuilder().Add(engine::MeshBuilder::Sphere(0.5f, 5, 8)).BuildShared();
    for (int i = 0; i < puffs; ++i) {
        engine::SceneObject* puff = root->CreateChild("Puff" + std::to_string(i + 1));
        auto* renderer = puff->AddComponent<engine::MeshRenderer>(puffMesh, colour);
        renderer->GetMaterial().transparent = true;
        puffObjects.push_back({puff, renderer->material});
    }
    root->SetActive(false);
}

bool CookingSignController::Shown() const {
    const engine::SceneObject* root = sign.Get();
    return root && root->ActiveSelf();
}

void CookingSignController::Update() {
    engine::SceneObject* root = sign.Get();
    const GeneratorController* owner = generator.Get();
    if (!root || !owner) return;
    const bool cooking = owner->IsCooking();
    if (root->ActiveSelf() != cooking) root->SetActive(cooking);
    if (!cooking) return;
    elapsed += engine::Time::DeltaTime();
    Animate();
}

// With 5 puffs and a period of 2.4, at elapsed 1.2 the second puff has phase 0.5 + 0.2 = 0.7, so
// it is 1.54 up and 0.82 in size.
void CookingSignController::Animate() {
    const float count = static_cast<float>(puffObjects.size());
    for (size_t i = 0; i < puffObjects.size(); ++i) {
        engine::SceneObject* puff = puffObjects[i].object.Get();
        if (!puff) continue;
        // Each puff a share of the period behind the one before it.
        const float phase = std::fmod(elapsed / period + static_cast<float>(i) / count, 1.0f);
        const float sway = 0.18f * std::sin(phase * 6.2832f + static_cast<float>(i));
        puff->GetTransform().SetLocalPosition(origin + engine::vec3{sway, rise * phase, 0.1f * phase});
        const float size = 0.4f + 0.6f * phase;
        puff->GetTransform().SetLocalScale({size, size, size});
        // Opacity peaks from phase 0.125 to 0.375 and is zero at both ends, which hides the jump
        // back to the bottom.
        engine::Color c = colour;
        // Quick to appear, slow to fade: the puff reads as smoke, not a blink.
        c.a = colour.a * std::min(1.0f, (1 - phase) * 1.6f) * std::min(1.0f, phase * 8);
        puffObjects[i].material->SetColor(engine::Material::kColor, c);
    }
}

}  // namespace oatvale
