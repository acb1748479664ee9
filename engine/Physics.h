#pragma once
#include <cstdint>
#include <vector>

#include "engine/Bounds.h"
#include "engine/LayerMask.h"
#include "engine/Ref.h"

namespace engine {

class Collider;
class Scene;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    vec3 point{0, 0, 0};
    float distance = 0;
};

// Queries against the enabled colliders of the current scene, and the physics step.
class Physics {
public:
    static constexpr float kInfinity = 1e30f;

    // Rays repeated within a frame (every building asking about the same tap) are answered from
    // the first one's result while no object, component, transform or activity changed since.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kEverything);
    // Every hit along the ray, in the scene's collider order (not sorted by distance).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kEverything);
    static std::vector<Collider*> OverlapSphere(const vec3& center, float radius,
                                                int layerMask = LayerMask::kEverything);

    // One fixed step: bodies move, then trigger contacts are reported (stay each step while
    // overlapping, exit once when they part or one side is switched off).
    static void Step(Scene& scene, float dt);
    static void ResetContacts();

private:
    struct Contact {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    static inline std::vector<Contact> contacts_;

    struct RayStamp {
        uint64_t scene, structure, transforms;
        int64_t frame;
        bool operator==(const RayStamp&) const = default;
    };
    struct CachedRay {
        Ray ray;
        float maxDistance;
        int layerMask;
        bool found;
        RaycastHit hit;
    };
    static bool CastRay(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    static constexpr size_t kCachedRays = 16;
    static inline RayStamp rayStamp_{0, 0, 0, -1};
    static inline std::vector<CachedRay> rays_;
};

}  // namespace engine
