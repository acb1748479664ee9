/*
 * Keeps an object's box in the current navigation planner in step with the object. Enabling the
 * component or switching carving on registers the box; disabling it or switching carving off
 * withdraws it. In between, a late check compares the stored local poses with the present ones and
 * passes on a new box only when it differs.
 */
#include "engine/NavObstacle.h"

#include "engine/Collider.h"
#include "engine/NavAgent.h"
#include "engine/SceneObject.h"

namespace engine {
std::optional<Bounds> NavObstacle::Box() const {
    // The first collider that is not a trigger decides the box; later ones are not joined to it.
    for (const auto& c : GetObject()->Components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && !collider->isTrigger)
            return collider->Bounds_();
    return GetObject()->WorldBounds();
}

std::vector<NavObstacle::Pose> NavObstacle::Chain() const {
    std::vector<Pose> chain;
    for (const SceneObject* o = GetObject(); o; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        chain.push_back({t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
    }
    return chain;
}

bool NavObstacle::ChainMoved() const {
    size_t i = 0;
    for (const SceneObject* o = GetObject(); o; o = o->Parent(), ++i) {
        const Transform& t = o->GetTransform();
        if (i >= chain_.size() || !(chain_[i] == Pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()})) return true;
    }
    // Catches a shortened chain: with three poses stored and two walked, i ends at 2, not 3.
    return i != chain_.size();
}

void NavObstacle::SetCarving(bool carving) {
    if (carving_ == carving) return;
    carving_ = carving;
    if (!IsActiveAndEnabled()) return;
    if (carving) Register();
    else Unregister();
}

void NavObstacle::OnEnable() {
    if (carving_) Register();
}

void NavObstacle::OnDisable() { Unregister(); }

void NavObstacle::Register() {
    // Dropping the old entry first keeps a repeated call from leaving a second obstacle behind.
    Unregister();
    const std::optional<Bounds> box = Box();
    // Without a box planner_ stays empty, so LateUpdate tries again next frame.
    if (!box) return;
    NavPathPlanner& planner = NavPathPlanner::Current();
    id_ = planner.AddObstacle(*box);
    registered_ = *box;
    chain_ = Chain();
    planner_ = NavPathPlanner::Shared();
}

void NavObstacle::Unregister() {
    if (auto planner = planner_.lock(); planner && id_ >= 0) planner->RemoveObstacle(id_);
    id_ = -1;
    planner_.reset();
}

void NavObstacle::LateUpdate() {
    if (!carving_) return;
    // The planner was replaced (a new farm): join the new one.
    if (planner_.expired() || planner_.lock().get() != &NavPathPlanner::Current()) {
        Register();
        return;
    }
    if (!ChainMoved()) return;
    chain_ = Chain();
    const std::optional<Bounds> box = Box();
    if (!box) return;
    // A move can leave the box unchanged; reporting it would make a mesh planner rebuild for
    // nothing.
    if (box->center == registered_.center && box->extents == registered_.extents) return;
    registered_ = *box;
    if (auto planner = planner_.lock()) planner->MoveObstacle(id_, *box);
}

}  // namespace engine
