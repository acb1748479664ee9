#pragma once
#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its object's pose. Each renderer owns its material, so setting
// "_Color" on one instance does not tint the others; meshes are shared.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef mesh, Color color) : mesh(std::move(mesh)), material(std::make_shared<Material>(color)) {}

    MeshRef mesh;
    MaterialRef material = std::make_shared<Material>();

    Material& GetMaterial() { return *material; }
    const Material& GetMaterial() const { return *material; }

    // The mesh's local box carried through the object's world matrix.
    std::optional<Bounds> WorldBounds() const override;
};

}  // namespace engine
