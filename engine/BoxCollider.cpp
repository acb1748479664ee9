/*
 * Answers box queries in local space, where the box is axis-aligned, and takes the results back to
 * world space. Each query calls Refresh first, because that is what has Recompute refill both
 * matrices after a change.
 */
#include "engine/BoxCollider.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/SceneObject.h"

namespace engine {

Bounds BoxCollider::Recompute() const {
    toWorld_ = GetTransform().LocalToWorld();
    toLocal_ = glm::inverse(toWorld_);
    const vec3 h = size * 0.5f;
    vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    // Bits 0, 1 and 2 of i choose the sign on x, y and z, so 5 gives (+, -, +).
    for (int i = 0; i < 8; ++i) {
        const vec3 corner = center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        const vec3 w = vec3(toWorld_ * vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const {
    Refresh();
    const vec3 o = vec3(toLocal_ * vec4(ray.origin, 1));
    const vec3 d = vec3(toLocal_ * vec4(ray.direction, 0));
    const float len = glm::length(d);
    if (len < 1e-12f) return false;
    const Ray local{o, d / len};
    float t = 0;
    if (!Bounds{center, glm::abs(size) * 0.5f}.IntersectRay(local, t)) return false;
    point = vec3(toWorld_ * vec4(local.GetPoint(t), 1));
    // t is in local units, which the object's scale distorts, so the distance is measured between
    // world points.
    distance = glm::length(point - ray.origin);
    return distance <= maxDistance;
}

vec3 BoxCollider::ClosestPoint(const vec3& p) const {
    Refresh();
    const vec3 local = vec3(toLocal_ * vec4(p, 1));
    const vec3 clamped = Bounds{center, glm::abs(size) * 0.5f}.ClosestPoint(local);
    return vec3(toWorld_ * vec4(clamped, 1));
}

}  // namespace engine
