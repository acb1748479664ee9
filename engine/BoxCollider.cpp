#include "engine/BoxCollider.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/SceneObject.h"

namespace engine {

Bounds BoxCollider::Bounds_() const {
    const glm::mat4 m = GetTransform().LocalToWorld();
    const vec3 h = size * 0.5f;
    vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        const vec3 corner = center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        const vec3 w = vec3(m * vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const vec3 o = vec3(toLocal * vec4(ray.origin, 1));
    const vec3 d = vec3(toLocal * vec4(ray.direction, 0));
    const float len = glm::length(d);
    if (len < 1e-12f) return false;
    const Ray local{o, d / len};
    float t = 0;
    if (!Bounds{center, glm::abs(size) * 0.5f}.IntersectRay(local, t)) return false;
    point = vec3(toWorld * vec4(local.GetPoint(t), 1));
    distance = glm::length(point - ray.origin);
    return distance <= maxDistance;
}

vec3 BoxCollider::ClosestPoint(const vec3& p) const {
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const vec3 local = vec3(glm::inverse(toWorld) * vec4(p, 1));
    const vec3 clamped = Bounds{center, glm::abs(size) * 0.5f}.ClosestPoint(local);
    return vec3(toWorld * vec4(clamped, 1));
}

}  // namespace engine
