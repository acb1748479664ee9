#include "engine/Physics.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {
bool Usable(const Collider* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->GetObject()->IsDestroyRequested();
}

void Notify(SceneObject* target, Collider& other, bool stay) {
    if (!target || !target->ActiveInHierarchy()) return;
    const auto components = target->GetComponents<Component>();
    for (Component* c : components) {
        if (!c->IsActiveAndEnabled()) continue;
        try {
            if (stay) Engine::CallTriggerStay(*c, other);
            else Engine::CallTriggerExit(*c, other);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    for (Collider* c : Engine::Current().GetScene().Colliders()) {
        if (!Usable(c) || !LayerMask::Contains(layerMask, c->GetObject()->Layer())) continue;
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
        float d = 0;
        vec3 p;
        if (c->Raycast(ray, maxDistance, d, p)) hits.push_back({c, c->GetObject(), p, d});
    }
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const vec3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    for (Collider* c : Engine::Current().GetScene().Colliders())
        if (Usable(c) && LayerMask::Contains(layerMask, c->GetObject()->Layer()) && c->OverlapsSphere(center, radius))
            out.push_back(c);
    return out;
}

void Physics::Step(Scene& scene, float dt) {
    const std::vector<PhysicsBody*> bodies = scene.Bodies();
    for (PhysicsBody* b : bodies)
        if (b->IsActiveAndEnabled() && !b->IsDestroyRequested()) b->Step(dt);

    // Find this step's overlapping pairs (a trigger and any other volume of another object). Each
    // volume's world box is worked out once per step; the exact test runs only where boxes meet.
    const std::vector<Collider*>& registered = scene.Colliders();
    std::vector<Collider*> colliders;
    std::vector<Bounds> boxes;
    colliders.reserve(registered.size());
    boxes.reserve(registered.size());
    for (Collider* c : registered)
        if (Usable(c)) {
            colliders.push_back(c);
            boxes.push_back(c->Bounds_());
        }
    // Sweep along x: only volumes whose boxes share an x range can meet, so a farm full of scenery
    // triggers costs about one test per neighbour instead of one per volume.
    std::vector<size_t> byMinX(colliders.size());
    for (size_t i = 0; i < byMinX.size(); ++i) byMinX[i] = i;
    std::sort(byMinX.begin(), byMinX.end(), [&](size_t a, size_t b) { return boxes[a].Min().x < boxes[b].Min().x; });
    std::vector<std::pair<size_t, size_t>> pairs;  // (trigger, other) in registration indices
    for (size_t a = 0; a < byMinX.size(); ++a) {
        const size_t i = byMinX[a];
        const float maxX = boxes[i].Max().x;
        for (size_t b = a + 1; b < byMinX.size() && boxes[byMinX[b]].Min().x <= maxX; ++b) {
            const size_t j = byMinX[b];
            Collider* ci = colliders[i];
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
    for (const auto& [i, j] : pairs) {
        Collider* t = colliders[i];
        Collider* o = colliders[j];
        if (!t->Overlaps(*o)) continue;
        now.push_back({Ref<Collider>(t), Ref<Collider>(o)});
    }
    auto same = [](const Contact& a, const Contact& b) { return a.trigger == b.trigger && a.other == b.other; };
    std::vector<Contact> before;
    before.swap(contacts_);
    contacts_ = now;
    for (const Contact& c : before) {
        if (std::any_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, c); })) continue;
        Collider* t = c.trigger.Get();
        Collider* o = c.other.Get();
        if (!t || !o) continue;  // a destroyed side gets no exit call, as there is nothing to name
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
