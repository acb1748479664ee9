/*
 * Decides whether two volumes overlap and keeps the scene's registered colliders in step with
 * enabling and disabling. If either shape is a sphere, the other is asked for its closest point;
 * otherwise world boxes are compared.
 */
#include "engine/Collider.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

void Collider::OnEnable() { GetObject()->GetScene().RegisterCollider(this); }
void Collider::OnDisable() { GetObject()->GetScene().UnregisterCollider(this); }

bool Collider::OverlapsSphere(const vec3& center, float radius) const {
    const vec3 d = ClosestPoint(center) - center;
    // Comparing squares saves a root; a centre inside the volume gives 0.
    return glm::dot(d, d) <= radius * radius;
}

bool Collider::Overlaps(const Collider& other) const {
    if (other.shape_ == Shape::Sphere) {
        const Bounds s = other.Bounds_();
        return OverlapsSphere(s.center, s.extents.x);
    }
    if (shape_ == Shape::Sphere) {
        const Bounds s = Bounds_();
        return other.OverlapsSphere(s.center, s.extents.x);
    }
    // Two boxes: their world boxes must interpenetrate; faces that merely touch (neighbouring cells)
    // are not a contact.
    constexpr float kSkin = 1e-3f;
    // Boxes spanning 1..2 and 0..1 on an axis are apart, since 1 >= 1 - 0.001.
    const Bounds a = Bounds_(), b = other.Bounds_();
    const vec3 a0 = a.Min(), a1 = a.Max(), b0 = b.Min(), b1 = b.Max();
    for (int i = 0; i < 3; ++i)
        if (a0[i] >= b1[i] - kSkin || b0[i] >= a1[i] - kSkin) return false;
    return true;
}

}  // namespace engine
