#pragma once
#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    vec3 center{0, 0, 0};
    vec3 size{1, 1, 1};

    Bounds Bounds_() const override;
    bool Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const override;
    vec3 ClosestPoint(const vec3& p) const override;
};

}  // namespace engine
