#include "engine/render/RenderList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
bool Visible(const Component& c) { return c.IsActiveAndEnabled() && !c.IsDestroyRequested() && !c.GetObject()->IsDestroyRequested(); }
}  // namespace

const Mesh& RenderList::SpriteQuad() {
    static const Mesh quad = MeshBuilder::Plane(1, 1);
    return quad;
}

void RenderList::Collect(const Scene& scene, const glm::mat4& view, const quat& cameraRotation) {
    opaque_.clear();
    blended_.clear();
    auto place = [&](const Mesh* mesh, const Material* material, const glm::mat4& model) {
        if (!mesh || !material || mesh->indices.empty() || material->BaseColor().a <= 0.001f) return;
        DrawItem item{mesh, material, model, (view * model[3]).z};
        (material->IsBlended() ? blended_ : opaque_).push_back(item);
    };
    for (MeshRenderer* r : scene.FindComponentsOfType<MeshRenderer>())
        if (Visible(*r) && r->material) place(r->mesh.get(), r->material.get(), r->GetTransform().LocalToWorld());

    for (SpriteRenderer* s : scene.FindComponentsOfType<SpriteRenderer>()) {
        if (!Visible(*s) || !s->material) continue;
        const Transform& t = s->GetTransform();
        glm::mat4 model;
        if (s->facing == SpriteRenderer::Facing::Flat) {
            model = glm::scale(t.LocalToWorld(), vec3(s->size.x, 1, s->size.y));
        } else {
            const vec3 scale = t.LossyScale();
            model = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(cameraRotation) *
                    glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), vec3(1, 0, 0)) *
                    glm::scale(glm::mat4(1.0f), vec3(s->size.x * scale.x, 1, s->size.y * scale.y));
        }
        place(&SpriteQuad(), s->material.get(), model);
    }

    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
    std::stable_sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->sortOrder != b.material->sortOrder) return a.material->sortOrder < b.material->sortOrder;
        return a.depth > b.depth;
    });
}

}  // namespace engine
