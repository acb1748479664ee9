#pragma once
#include "engine/Math.h"

namespace engine {

struct Ray {
    vec3 origin{0, 0, 0};
    vec3 direction{0, 0, 1};  // unit length
    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box in world space.
struct Bounds {
    vec3 center{0, 0, 0};
    vec3 extents{0, 0, 0};  // half the size

    static Bounds FromMinMax(const vec3& min, const vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    vec3 Min() const { return center - extents; }
    vec3 Max() const { return center + extents; }
    vec3 Size() const { return extents * 2.0f; }

    bool Contains(const vec3& p) const;
    bool Intersects(const Bounds& other) const;
    vec3 ClosestPoint(const vec3& p) const;
    void Encapsulate(const Bounds& other);
    // Distance along the ray to the box, if the ray enters it (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
