#pragma once
#include "engine/Bounds.h"
#include "engine/Component.h"

namespace engine {

// A collision volume on its object's layer. Triggers report contacts instead of blocking;
// ray casts and overlaps see both kinds.
class Collider : public Component {
public:
    bool isTrigger = false;

    std::optional<Bounds> WorldBounds() const override { return Bounds_(); }
    virtual Bounds Bounds_() const = 0;
    // Nearest hit of the ray with this volume within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const = 0;
    // The point of the volume nearest to p (p itself when inside).
    virtual vec3 ClosestPoint(const vec3& p) const = 0;
    bool OverlapsSphere(const vec3& center, float radius) const;
    bool Overlaps(const Collider& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
