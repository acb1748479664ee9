#include "engine/Physics.h"

#include <algorithm>
#include <iterator>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {
namespace {
bool Usable(const Collider* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->GetObject()->IsDestroyRequested();
}

void Notify(SceneObject* target, Collider& other, bool stay) {
    if (!target || !target->ActiveInHierarchy()) return;
    // The components as they are now: a hook that adds one does not get it called in this round.
    // Kept on the stack, as this runs for every contact of every step.
    Component* held[16];
    std::vector<Component*> spill;
    size_t count = 0;
    for (const auto& c : target->Components()) {
        if (c->IsDestroyRequested()) continue;
        if (count < std::size(held)) held[count] = c.get();
        else spill.push_back(c.get());
        ++count;
    }
    for (size_t k = 0; k < count; ++k) {
        Component* c = k < std::size(held) ? held[k] : spill[k - std::size(held)];
        if (!c->IsActiveAndEnabled()) continue;
        try {
            if (stay) Engine::CallTriggerStay(*c, other);
            else Engine::CallTriggerExit(*c, other);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

// Broad phase of the queries: a volume's kept world box, grown by a little so that rounding in
// the box of a turned volume never rejects what the exact test would find.
Bounds Grown(const Bounds& b) {
    const vec3 c = glm::abs(b.center);
    const float scale = 1 + std::max({c.x, c.y, c.z, b.extents.x, b.extents.y, b.extents.z});
    return {b.center, b.extents + vec3(1e-4f * scale)};
}

bool RayMayHit(const Collider& c, const Ray& ray, float maxDistance) {
    const Bounds box = Grown(c.Bounds_());
    float t = 0;
    return box.IntersectRay(ray, t) && t <= maxDistance + 1e-4f * (1 + maxDistance);
}

bool SphereMayTouch(const Collider& c, const vec3& center, float radius) {
    const Bounds box = Grown(c.Bounds_());
    const vec3 d = box.ClosestPoint(center) - center;
    const float reach = radius + 1e-4f * (1 + radius);
    return glm::dot(d, d) <= reach * reach;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const Scene& scene = Engine::Current().GetScene();
    const RayStamp now{scene.Serial(), scene.StructureVersion(), Transform::Clock(), Time::FrameCount()};
    if (now != rayStamp_) {
        rayStamp_ = now;
        rays_.clear();
    }
    for (const CachedRay& c : rays_)
        if (c.ray.origin == ray.origin && c.ray.direction == ray.direction && c.maxDistance == maxDistance &&
            c.layerMask == layerMask) {
            if (c.found) hit = c.hit;
            return c.found;
        }
    RaycastHit made;
    const bool found = CastRay(ray, made, maxDistance, layerMask);
    // A handful of distinct rays a frame is the most there are; past that, nothing is kept.
    if (rays_.size() < kCachedRays) rays_.push_back({ray, maxDistance, layerMask, found, made});
    if (found) hit = made;
    return found;
}

bool Physics::CastRay(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    for (Collider* c : Engine::Current().GetScene().Colliders()) {
        if (!Usable(c) || !LayerMask::Contains(layerMask, c->GetObject()->Layer())) continue;
        if (!RayMayHit(*c, ray, maxDistance)) continue;
        float d = 0;
        vec3 p;
        if (c->Raycast(ray, maxDistance, d, p) && (!found || d < hit.distance)) {
            hit = {c, c->GetObject(), p, d};
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : Engine::Current().GetScene().Colliders()) {
        if (!Usable(c) || !LayerMask::Contains(layerMask, c->GetObject()->Layer())) continue;
        if (!RayMayHit(*c, ray, maxDistance)) continue;
        float d = 0;
        vec3 p;
        if (c->Raycast(ray, maxDistance, d, p)) hits.push_back({c, c->GetObject(), p, d});
    }
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const vec3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    for (Collider* c : Engine::Current().GetScene().Colliders())
        if (Usable(c) && LayerMask::Contains(layerMask, c->GetObject()->Layer()) && SphereMayTouch(*c, center, radius) &&
            c->OverlapsSphere(center, radius))
            out.push_back(c);
    return out;
}

void Physics::Step(Scene& scene, float dt) {
    const std::vector<PhysicsBody*> bodies = scene.Bodies();
    for (PhysicsBody* b : bodies)
        if (b->IsActiveAndEnabled() && !b->IsDestroyRequested()) b->Step(dt);

    // Find this step's overlapping pairs (a trigger and any other volume of another object). World
    // boxes are kept by the volumes, so standing ones cost nothing here; the exact test runs only
    // where boxes meet.
    const std::vector<Collider*>& registered = scene.Colliders();
    struct Entry {
        float minX, maxX;
        size_t index;  // in registration order, among the usable volumes
    };
    std::vector<Collider*> colliders;
    std::vector<Bounds> boxes;
    std::vector<Entry> byMinX;
    colliders.reserve(registered.size());
    boxes.reserve(registered.size());
    byMinX.reserve(registered.size());
    for (Collider* c : registered)
        if (Usable(c)) {
            byMinX.push_back({0, 0, colliders.size()});
            colliders.push_back(c);
            boxes.push_back(c->Bounds_());
            byMinX.back().minX = boxes.back().Min().x;
            byMinX.back().maxX = boxes.back().Max().x;
        }
    // Sweep along x: only volumes whose boxes share an x range can meet, so a farm full of scenery
    // triggers costs about one test per neighbour instead of one per volume.
    std::sort(byMinX.begin(), byMinX.end(), [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
    std::vector<std::pair<size_t, size_t>> pairs;  // (trigger, other) in registration indices
    for (size_t a = 0; a < byMinX.size(); ++a) {
        const size_t i = byMinX[a].index;
        const float maxX = byMinX[a].maxX;
        Collider* ci = colliders[i];
        for (size_t b = a + 1; b < byMinX.size() && byMinX[b].minX <= maxX; ++b) {
            const size_t j = byMinX[b].index;
            Collider* cj = colliders[j];
            if (!ci->isTrigger && !cj->isTrigger) continue;
            if (ci->GetObject() == cj->GetObject() || !boxes[i].Intersects(boxes[j])) continue;
            // The trigger names the pair; of two triggers, the one registered first (reported once).
            const bool iFirst = ci->isTrigger && (!cj->isTrigger || i < j);
            pairs.emplace_back(iFirst ? i : j, iFirst ? j : i);
        }
    }
    // Reported in the order of registration, trigger first, as a plain double loop would.
    std::sort(pairs.begin(), pairs.end());
    std::vector<Contact> now;
    std::vector<std::pair<const Collider*, const Collider*>> nowKeys;
    for (const auto& [i, j] : pairs) {
        Collider* t = colliders[i];
        Collider* o = colliders[j];
        if (!t->Overlaps(*o)) continue;
        now.push_back({Ref<Collider>(t), Ref<Collider>(o)});
        nowKeys.emplace_back(t, o);
    }
    std::sort(nowKeys.begin(), nowKeys.end());
    std::vector<Contact> before;
    before.swap(contacts_);
    contacts_ = now;
    for (const Contact& c : before) {
        Collider* t = c.trigger.Get();
        Collider* o = c.other.Get();
        if (!t || !o) continue;  // a destroyed side gets no exit call, as there is nothing to name
        if (std::binary_search(nowKeys.begin(), nowKeys.end(), std::pair<const Collider*, const Collider*>(t, o))) continue;
        Notify(t->GetObject(), *o, false);
        Notify(o->GetObject(), *t, false);
    }
    for (const Contact& c : now) {
        Collider* t = c.trigger.Get();
        Collider* o = c.other.Get();
        if (!t || !o) continue;
        Notify(t->GetObject(), *o, true);
        if ((o = c.other.Get()) && (t = c.trigger.Get())) Notify(o->GetObject(), *t, true);
    }
}

void Physics::ResetContacts() { contacts_.clear(); }

}  // namespace engine
