/*
 * Carries the mesh's last calculated box into the world; a mesh without vertices has no place
 * there, hence nullopt.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderMath.h"
#include "engine/Transform.h"

namespace engine {

std::optional<Bounds> MeshRenderer::WorldBounds() const {
    if (!mesh || mesh->vertices.empty()) return std::nullopt;
    return RenderMath::TransformBounds(mesh->LocalBounds(), GetTransform().LocalToWorld());
}

}  // namespace engine
