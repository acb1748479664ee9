#pragma once
#include "engine/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}

    vec3 center{0, 0, 0};
    float radius = 0.5f;

    // The world box of a sphere is its centre and, in every axis, its radius.
    vec3 WorldCenter() const { return Bounds_().center; }
    float WorldRadius() const { return Bounds_().extents.x; }
    bool Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const override;
    vec3 ClosestPoint(const vec3& p) const override;

protected:
    Settings CurrentSettings() const override { return {center.x, center.y, center.z, radius, 0, 0}; }
    Bounds Recompute() const override;
};

}  // namespace engine
