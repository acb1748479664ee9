#pragma once
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Scene;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0;  // along the view, for ordering blended draws
};

// What one camera sees of a scene, ready for a GPU backend: opaque draws grouped by mesh, then
// blended draws by sort order and from far to near. Sprites become quads on a shared mesh.
class RenderList {
public:
    // cameraRotation turns camera-facing sprites.
    void Collect(const Scene& scene, const glm::mat4& view, const quat& cameraRotation);
    const std::vector<DrawItem>& Opaque() const { return opaque_; }
    const std::vector<DrawItem>& Blended() const { return blended_; }

    // The unit quad sprites are drawn on: 1 x 1 in the x-z plane, facing up.
    static const Mesh& SpriteQuad();

private:
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
};

}  // namespace engine
