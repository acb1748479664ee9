/*
 * Gives a sphere its world bounds, ray hit and nearest point.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

Bounds SphereCollider::Recompute() const {
    // The sphere stays round under uneven scale by using the largest axis: radius 3 with scale (1,
    // -2, 0.5) gives 6.
    const vec3 s = glm::abs(GetTransform().LossyScale());
    return {GetTransform().TransformPoint(center), vec3(radius * std::max({s.x, s.y, s.z}))};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const {
    const vec3 c = WorldCenter();
    const float r = WorldRadius();
    const vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0) {  // starts inside
        distance = 0;
        point = ray.origin;
        return true;
    }
    // Expects a unit direction. From 5 away, aimed at the centre of a radius 1 sphere: b = -5, cc
    // = 24, disc = 1, so t = 4.
    const float disc = b * b - cc;
    if (disc < 0 || b > 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = t;
    point = ray.GetPoint(t);
    return true;
}

vec3 SphereCollider::ClosestPoint(const vec3& p) const {
    const vec3 c = WorldCenter();
    const float r = WorldRadius();
    const vec3 d = p - c;
    const float len = glm::length(d);
    // Returning inner points unchanged also avoids dividing by zero at the centre.
    return len <= r ? p : c + d * (r / len);
}

}  // namespace engine
