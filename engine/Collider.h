#pragma once
#include <array>
#include <cstdint>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

// A collision volume on its object's layer. Triggers report contacts instead of blocking;
// ray casts and overlaps see both kinds.
//
// The world box (and what a shape derives from its transform) is kept between queries and
// worked out again only when the volume's settings or a transform above it changed, so a farm
// full of standing scenery costs no matrix work per physics step.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere };

    bool isTrigger = false;

    std::optional<Bounds> WorldBounds() const override { return Bounds_(); }
    Bounds Bounds_() const {
        Refresh();
        return bounds_;
    }
    Shape GetShape() const { return shape_; }
    // Nearest hit of the ray with this volume within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, float& distance, vec3& point) const = 0;
    // The point of the volume nearest to p (p itself when inside).
    virtual vec3 ClosestPoint(const vec3& p) const = 0;
    bool OverlapsSphere(const vec3& center, float radius) const;
    bool Overlaps(const Collider& other) const;

protected:
    using Settings = std::array<float, 6>;
    explicit Collider(Shape shape) : shape_(shape) {}
    void OnEnable() override;
    void OnDisable() override;
    // Brings the kept world values up to date.
    void Refresh() const {
        const Settings now = CurrentSettings();
        if (fresh_ && now == settings_ && GetTransform().UnchangedSince(stamp_)) return;
        stamp_ = Transform::Clock();
        settings_ = now;
        fresh_ = true;
        bounds_ = Recompute();
    }
    // The shape's own settings (centre and size or radius), compared to see whether they changed.
    virtual Settings CurrentSettings() const = 0;
    // Works out the world box, and whatever else the shape keeps, from the current transform.
    virtual Bounds Recompute() const = 0;

private:
    Shape shape_;
    mutable bool fresh_ = false;
    mutable uint64_t stamp_ = 0;
    mutable Settings settings_{};
    mutable Bounds bounds_;
};

}  // namespace engine
