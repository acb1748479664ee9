#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Plans the way between two ground points. The straight planner is the default; a navmesh can
// take its place without touching the agents.
class NavPathPlanner {
public:
    virtual ~NavPathPlanner() = default;
    virtual std::vector<vec3> Plan(const vec3& from, const vec3& to) const = 0;

    static const NavPathPlanner& Current();
    static void Use(std::shared_ptr<NavPathPlanner> planner);
};

// Walks its object over the ground plane (y kept) towards a destination at a fixed speed, turning
// to face the way it goes.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    bool updateRotation = true;
    bool isStopped = false;

    void SetDestination(const vec3& destination);
    const vec3& Destination() const { return destination_; }
    bool HasPath() const { return !path_.empty(); }
    float RemainingDistance() const;
    void ResetPath() { path_.clear(); }
    void Warp(const vec3& position);
    vec3 Velocity() const { return velocity_; }

protected:
    void Update() override;

private:
    vec3 destination_{0, 0, 0};
    std::vector<vec3> path_;
    vec3 velocity_{0, 0, 0};
};

}  // namespace engine
