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
    std::vector<Contact> now;
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* t = colliders[i];
        if (!t->isTrigger) continue;
        for (size_t j = 0; j < colliders.size(); ++j) {
            Collider* o = colliders[j];
            if (i == j || o->GetObject() == t->GetObject()) continue;
            if (o->isTrigger && j < i) continue;  // a trigger pair is reported once
            if (!boxes[i].Intersects(boxes[j]) || !t->Overlaps(*o)) continue;
            now.push_back({Ref<Collider>(t), Ref<Collider>(o)});
        }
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
