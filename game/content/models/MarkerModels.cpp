/*
 * Registers four ground markers as templates, each drawing one unlit mesh on its root, cached
 * under the template's own name. The placement marker, range ring and wave glow are flat,
 * translucent and double-sided, and take their colour from the material. The arrow is solid and
 * carries its red in the mesh.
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
        // Starts out green; whoever places the marker can set the colour again.
        r->GetMaterial().SetColor(engine::Material::kColor, {0.3f, 0.9f, 0.35f, 0.55f});
        r->GetMaterial().sortOrder = 5;
        r->GetMaterial().doubleSided = true;
    });
    ModelKit::Register(models::RangeRing, [](engine::SceneObject& root) {
        auto* r = ModelKit::Draw(root, ModelKit::Cached(models::RangeRing, [](engine::MeshBuilder& b) {
            // Scaled to a range of 5, the rim's outer edge lies at 5 and its band is 0.35 wide.
            b.Add(engine::MeshBuilder::Ring(0.93f, 1.0f, 64), {0, 0.04f, 0});
            // Ends where the rim begins, and its own low alpha keeps the fill fainter than the
            // rim.
            b.Add(engine::MeshBuilder::Disc(0.93f, 64), {0, 0.035f, 0}, {}, {1, 1, 1}, {1, 1, 1, 0.18f});
        }), false);
        r->GetMaterial().SetColor(engine::Material::kColor, {1, 1, 1, 0.8f});
        r->GetMaterial().sortOrder = 5;
        r->GetMaterial().doubleSided = true;
    });
    // Pointing along local +z, its tip 2.6 units ahead of the origin, floating a little so it reads
    // over crops and fences.
    ModelKit::Register(models::WaveArrow, [](engine::SceneObject& root) {
        ModelKit::Draw(root, ModelKit::Cached(models::WaveArrow, [](engine::MeshBuilder& b) {
            // Turned 90 degrees about x, both parts run along z from their base: the shaft from
            // -0.4 to 1.1, the head from there to 2.6.
            b.Add(engine::MeshBuilder::Cylinder(0.22f, 1.5f, 12, palette::Red), {0, 0.6f, -0.4f}, {90, 0, 0});
            b.Add(engine::MeshBuilder::Cone(0.62f, 1.5f, 16, palette::Red), {0, 0.6f, 1.1f}, {90, 0, 0});
        }), false);
    });
    ModelKit::Register(models::WaveGlow, [](engine::SceneObject& root) {
        auto* r = ModelKit::Draw(root, ModelKit::Cached(models::WaveGlow, [](engine::MeshBuilder& b) {
            b.Add(engine::MeshBuilder::Disc(1.0f, 48), {0, 0.03f, 0});
            // Lies over the disc's edge, raised by 0.005 so the two surfaces do not flicker
            // against each other.
            b.Add(engine::MeshBuilder::Ring(0.9f, 1.0f, 48), {0, 0.035f, 0});
        }), false);
        r->GetMaterial().SetColor(engine::Material::kColor, {1, 0.25f, 0.2f, 0.45f});
        r->GetMaterial().sortOrder = 5;
        r->GetMaterial().doubleSided = true;
    });
}

}  // namespace oatvale
