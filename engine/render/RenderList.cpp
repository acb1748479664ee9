/*
 * Turns a scene, or one object tree, into a camera's opaque and blended draw lists. Collect and
 * CollectTree differ only in how they pick renderers; both pass them to Gather, which empties the
 * old lists, works out model matrices, drops or marks what lies outside the view, and sorts.
 * TreeBounds shares CollectTree's walk but needs no view. Items point at meshes, materials and
 * components without owning them, so the lists must not be used after those are gone.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderMath.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
bool Visible(const Component& c) { return c.IsActiveAndEnabled() && !c.IsDestroyRequested() && !c.GetObject()->IsDestroyRequested(); }
}  // namespace

const Mesh& RenderList::SpriteQuad() {
    // Built on first use and kept, so its address stays the same from frame to frame; StaticBatch
    // compares mesh pointers to tell what stands still.
    static const Mesh quad = MeshBuilder::Plane(1, 1);
    return quad;
}

void RenderList::Collect(const Scene& scene, const glm::mat4& view, const quat& cameraRotation, float halfWidth,
                         float halfHeight) {
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SpriteRenderer*> sprites;
    for (MeshRenderer* r : scene.FindComponentsOfType<MeshRenderer>())
        if (Visible(*r)) meshes.push_back(r);
    for (SpriteRenderer* r : scene.FindComponentsOfType<SpriteRenderer>())
        if (Visible(*r)) sprites.push_back(r);
    Gather(meshes, sprites, view, cameraRotation, halfWidth, halfHeight);
}

namespace {
// The enabled renderers of a tree whose objects are switched on below its root, whatever the
// root's own state and that of its ancestors.
void Walk(const SceneObject& o, bool isRoot, std::vector<const MeshRenderer*>& meshes,
          std::vector<const SpriteRenderer*>& sprites) {
    // The root's own switch is ignored, but a child switched off hides its whole branch. A destroy
    // request stops the walk even at the root.
    if ((!isRoot && !o.ActiveSelf()) || o.IsDestroyRequested()) return;
    for (const auto& c : o.Components()) {
        if (!c->IsEnabled() || c->IsDestroyRequested()) continue;
        if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) meshes.push_back(m);
        else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) sprites.push_back(s);
    }
    for (const auto& child : o.Children()) Walk(*child, false, meshes, sprites);
}
}  // namespace

void RenderList::CollectTree(const SceneObject& root, const glm::mat4& view, const quat& cameraRotation,
                             float halfWidth, float halfHeight) {
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SpriteRenderer*> sprites;
    Walk(root, true, meshes, sprites);
    Gather(meshes, sprites, view, cameraRotation, halfWidth, halfHeight);
}

std::optional<Bounds> RenderList::TreeBounds(const SceneObject& root, bool withSprites) {
    std::vector<const MeshRenderer*> meshes;
    std::vector<const SpriteRenderer*> sprites;
    Walk(root, true, meshes, sprites);
    std::optional<Bounds> all;
    auto add = [&](const std::optional<Bounds>& b) {
        if (!b) return;
        if (all) all->Encapsulate(*b);
        else all = b;
    };
    for (const MeshRenderer* m : meshes) add(m->WorldBounds());
    // Sprites count even when not asked for if no mesh gave a box, so a tree of sprites alone
    // still has bounds.
    if (withSprites || !all)
        for (const SpriteRenderer* s : sprites) add(s->WorldBounds());
    return all;
}

bool RenderList::InView(const Bounds& b, float halfWidth, float halfHeight) {
    // Out means wholly past one side or wholly behind the camera, as z grows away from it.
    // Touching counts as in: with halfWidth 10 a box over x 10..12 stays, one over 11..13 goes.
    return !(b.Max().x < -halfWidth || b.Min().x > halfWidth || b.Max().y < -halfHeight || b.Min().y > halfHeight ||
             b.Max().z < 0);
}

void RenderList::Gather(const std::vector<const MeshRenderer*>& meshes, const std::vector<const SpriteRenderer*>& sprites,
                        const glm::mat4& view, const quat& cameraRotation, float halfWidth, float halfHeight) {
    opaque_.clear();
    blended_.clear();
    // The default half sizes of 0 turn culling off, and items are then marked in view.
    const bool cull = halfWidth > 0 && halfHeight > 0;
    auto place = [&](const Mesh* mesh, const Material* material, const glm::mat4& model, const SpriteRef& texture,
                     const Component* source) {
        if (!mesh || !material || mesh->indices.empty() || material->BaseColor().a <= 0.001f) return;
        const glm::mat4 modelView = view * model;
        const Bounds b = RenderMath::TransformBounds(mesh->LocalBounds(), modelView);
        const bool inView = !cull || InView(b, halfWidth, halfHeight);
        if (!inView && !keepOutOfView_) return;
        DrawItem item{mesh, material, model, modelView[3].z, b.Max().z, texture, source, inView};
        (material->IsBlended() ? blended_ : opaque_).push_back(item);
    };
    for (const MeshRenderer* r : meshes)
        if (r->material)
            place(r->mesh.get(), r->material.get(), r->GetTransform().LocalToWorld(), r->material->texture, r);

    for (const SpriteRenderer* s : sprites) {
        if (!s->material) continue;
        const Transform& t = s->GetTransform();
        glm::mat4 model;
        if (s->facing == SpriteRenderer::Facing::Flat) {
            // The quad lies in x-z, so the sprite's height scales z: size 2 x 3 gives (2, 1, 3).
            model = glm::scale(t.LocalToWorld(), vec3(s->size.x, 1, s->size.y));
        } else {
            const vec3 scale = t.LossyScale();
            // Read from the right: size the quad, tip it upright so that z becomes y and its upper
            // face looks along -z, back at a camera looking along +z, then turn it with the camera
            // and move it. The object's rotation is left out.
            model = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(cameraRotation) *
                    glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), vec3(1, 0, 0)) *
                    glm::scale(glm::mat4(1.0f), vec3(s->size.x * scale.x, 1, s->size.y * scale.y));
        }
        place(&SpriteQuad(), s->material.get(), model, s->Picture() ? s->Picture() : s->material->texture, s);
    }

    // Near to far, so the depth test spares the pixels hidden behind what is already drawn.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.farDepth < b.farDepth; });
    // Sort order wins over distance: order 1 is drawn after order 0 even when farther away. Equal
    // keys keep the gathered order, meshes before sprites.
    std::stable_sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->sortOrder != b.material->sortOrder) return a.material->sortOrder < b.material->sortOrder;
        return a.depth > b.depth;
    });
}

}  // namespace engine
