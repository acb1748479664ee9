#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"

namespace engine {

class NavPathPlanner;

// Makes its object's collision box something navigation agents walk round. The box follows the
// object: placed, moved or removed, the planner hears of it (checked once per frame, after the
// frame's moves, and worked out again only when the object or one of its parents has moved).
class NavObstacle : public Component {
public:
    // Switched off the box stays out of the planner (a building that lies in ruins, say).
    void SetCarving(bool carving);
    bool Carving() const { return carving_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Pose {
        vec3 position;
        quat rotation;
        vec3 scale;
        bool operator==(const Pose&) const = default;
    };
    std::optional<Bounds> Box() const;
    // The local poses of the object and its ancestors: the box can only change when one does.
    std::vector<Pose> Chain() const;
    bool ChainMoved() const;
    void Register();
    void Unregister();

    bool carving_ = true;
    int id_ = -1;
    Bounds registered_{};
    std::vector<Pose> chain_;
    std::weak_ptr<NavPathPlanner> planner_;
};

}  // namespace engine
