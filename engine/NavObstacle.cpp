#include "engine/NavObstacle.h"

#include "engine/Collider.h"
#include "engine/NavAgent.h"
#include "engine/SceneObject.h"

namespace engine {
std::optional<Bounds> NavObstacle::Box() const {
    for (const auto& c : GetObject()->Components())
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && !collider->isTrigger)
            return collider->Bounds_();
    return GetObject()->WorldBounds();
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
    Unregister();
    const std::optional<Bounds> box = Box();
    if (!box) return;
    NavPathPlanner& planner = NavPathPlanner::Current();
    id_ = planner.AddObstacle(*box);
    registered_ = *box;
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
    const std::optional<Bounds> box = Box();
    if (!box) return;
    if (box->center == registered_.center && box->extents == registered_.extents) return;
    registered_ = *box;
    if (auto planner = planner_.lock()) planner->MoveObstacle(id_, *box);
}

}  // namespace engine
