/*
 * A box volume given by a centre and size in its object's local space. The base class compares the
 * six settings to notice edits; the matrices are mutable because const queries refill them.
 */
#pragma once
#include <glm/mat4x4.hpp>

#include "engine/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}

    vec3 center{0, 0, 0};
    vec3 size{1, 1, 1};

    bool Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const override;
    vec3 ClosestPoint(const vec3& p) const override;

protected:
    Settings CurrentSettings() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
    Bounds Recompute() const override;

private:
    mutable glm::mat4 toWorld_{1.0f};
    mutable glm::mat4 toLocal_{1.0f};
};

}  // namespace engine
