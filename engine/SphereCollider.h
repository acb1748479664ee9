#pragma once
#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    vec3 center{0, 0, 0};
    float radius = 0.5f;

    vec3 WorldCenter() const;
    float WorldRadius() const;
    Bounds Bounds_() const override;
    bool Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const override;
    vec3 ClosestPoint(const vec3& p) const override;
};

}  // namespace engine
