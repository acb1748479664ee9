#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/RenderMath.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/Transform.h"

namespace engine {

const SpriteRef& SpriteRenderer::Picture() const {
    if (!sprite && !spriteName.empty()) sprite = SpriteLibrary::Find(spriteName);
    return sprite;
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    if (facing == Facing::Flat)
        return RenderMath::TransformBounds({{0, 0, 0}, {size.x * 0.5f, 0, size.y * 0.5f}}, t.LocalToWorld());
    // Facing the camera it may turn any way: the box of the sphere around it.
    const vec3 scale = t.LossyScale();
    const float r = 0.5f * std::max(size.x * std::abs(scale.x), size.y * std::abs(scale.y));
    return Bounds{t.Position(), {r, r, r}};
}

}  // namespace engine
