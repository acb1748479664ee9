/*
 * Registers two flat, translucent overlays for the ground: a green placement square and a white
 * range ring. Their meshes are cached and shared, while tint and drawing order are set on the
 * renderer of the object being built.
 */
#include "game/content/models/MarkerModels.h"

#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {

void MarkerModels::Register() {
    ModelKit::Register(models::PlacementMarker, [](engine::SceneObject& root) {
        auto* r = ModelKit::Draw(root, ModelKit::Cached(models::PlacementMarker, [](engine::MeshBuilder& b) {
            // Wider than the footprint, so a band of it shows around the building standing on it.
            b.Add(engine::MeshBuilder::Plane(1.3f, 1.3f), {0, 0.03f, 0});
        }), false);
        r->GetMaterial().SetColor(engine::Material::kColor, {0.3f, 0.9f, 0.35f, 0.55f});
        r->GetMaterial().sortOrder = 5;
        r->GetMaterial().doubleSided = true;
    });
    ModelKit::Register(models::RangeRing, [](engine::SceneObject& root) {
        auto* r = ModelKit::Draw(root, ModelKit::Cached(models::RangeRing, [](engine::MeshBuilder& b) {
            // The outer radius is exactly 1, so scaling the object by a range gives a ring of that
            // radius. The fill lies 0.005 lower and ends at the ring's inner edge, which keeps the
            // two from overlapping.
            b.Add(engine::MeshBuilder::Ring(0.93f, 1.0f, 64), {0, 0.04f, 0});
            b.Add(engine::MeshBuilder::Disc(0.93f, 64), {0, 0.035f, 0}, {}, {1, 1, 1}, {1, 1, 1, 0.18f});
        }), false);
        r->GetMaterial().SetColor(engine::Material::kColor, {1, 1, 1, 0.8f});
        r->GetMaterial().sortOrder = 5;
        r->GetMaterial().doubleSided = true;
    });
}

}  // namespace oatvale
