#pragma once
#include <glm/mat4x4.hpp>
#include <optional>
#include <vector>

#include "engine/Bounds.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

class Component;
class MeshRenderer;
class Scene;
class SceneObject;
class SpriteRenderer;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0;     // of the origin along the view, for ordering blended draws
    float farDepth = 0;  // of the farthest corner of the bounds: big grounds are drawn after what stands on them
    SpriteRef texture;   // the material's, or a sprite renderer's own picture
    const Component* source = nullptr;  // the renderer that asked for it
    bool inView = true;
};

// What one camera sees of a scene, ready for a GPU backend: opaque draws grouped by mesh, then
// blended draws by sort order and from far to near. Sprites become quads on a shared mesh.
class RenderList {
public:
    // cameraRotation turns camera-facing sprites. With the view's half width and height (an
    // orthographic view) draws wholly outside it are left out, or kept marked as out of view.
    void Collect(const Scene& scene, const glm::mat4& view, const quat& cameraRotation, float halfWidth = 0,
                 float halfHeight = 0);
    // One tree only, drawn even while its root (or an ancestor) is switched off: pictures of
    // templates are built switched off, so none of their behaviours wake up.
    void CollectTree(const SceneObject& root, const glm::mat4& view, const quat& cameraRotation, float halfWidth = 0,
                     float halfHeight = 0);
    // The box around everything CollectTree would draw; without sprites, around its meshes only
    // (soft shadows reach wider than the model they ground).
    static std::optional<Bounds> TreeBounds(const SceneObject& root, bool withSprites = true);
    // Whether a box in view space meets an orthographic view of these half sizes.
    static bool InView(const Bounds& viewBounds, float halfWidth, float halfHeight);

    // Out-of-view draws stay in the lists with inView false (for batching that must not depend on
    // where the camera looks).
    void SetKeepOutOfView(bool keep) { keepOutOfView_ = keep; }

    const std::vector<DrawItem>& Opaque() const { return opaque_; }
    const std::vector<DrawItem>& Blended() const { return blended_; }

    // The unit quad sprites are drawn on: 1 x 1 in the x-z plane, facing up.
    static const Mesh& SpriteQuad();

private:
    void Gather(const std::vector<const MeshRenderer*>& meshes, const std::vector<const SpriteRenderer*>& sprites,
                const glm::mat4& view, const quat& cameraRotation, float halfWidth, float halfHeight);
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> blended_;
    bool keepOutOfView_ = false;
};

}  // namespace engine
