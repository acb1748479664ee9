#pragma once
#include <memory>
#include <optional>

#include "engine/Bounds.h"
#include "engine/Component.h"

namespace engine {

class NavPathPlanner;

// Makes its object's collision box something navigation agents walk round. The box follows the
// object: placed, moved or removed, the planner hears of it (checked once per frame, after the
// frame's moves).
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
    std::optional<Bounds> Box() const;
    void Register();
    void Unregister();

    bool carving_ = true;
    int id_ = -1;
    Bounds registered_{};
    std::weak_ptr<NavPathPlanner> planner_;
};

}  // namespace engine
