#include "game/combat/RecolouredMeshes.h"

#include <map>
#include <memory>
#include <utility>

namespace oatvale {

engine::Color RecolouredMeshes::Recolour(const engine::Color& c, Look look) {
    if (look == Look::Lit) {
        // Most of the way to white, the hue still showing.
        const float k = 0.65f;
        return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
    }
    // Burnt: the brightness kept dim, the hue gone, a little soot.
    const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float k = 0.55f;
    return {grey * k + 0.07f, grey * k + 0.06f, grey * k + 0.05f, c.a};
}

engine::MeshRef RecolouredMeshes::Of(const engine::MeshRef& mesh, Look look) {
    if (!mesh) return mesh;
    static std::map<std::pair<uint64_t, Look>, engine::MeshRef> copies;
    engine::MeshRef& copy = copies[{mesh->Id(), look}];
    if (!copy) {
        copy = std::make_shared<engine::Mesh>(*mesh);
        for (engine::Vertex& v : copy->vertices) {
            const engine::Color c = Recolour({v.color.x, v.color.y, v.color.z, v.color.w}, look);
            v.color = {c.r, c.g, c.b, c.a};
        }
    }
    return copy;
}

}  // namespace oatvale
