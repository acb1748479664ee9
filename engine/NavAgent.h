#pragma once
#include <memory>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// How an agent crosses the ground. The straight planner (the default) walks straight at the
// destination and knows no obstacles; a navigation mesh can take its place without touching the
// agents. A planner that steers agents itself moves them all together once per frame, so they
// keep clear of each other and of the obstacles.
class NavPathPlanner {
public:
    struct AgentSettings {
        float radius = 0.5f;
        float speed = 3.5f;
        float stoppingDistance = 0;
    };

    virtual ~NavPathPlanner() = default;
    // Corner points from `from` to `to`; the last one is the destination, or the nearest reachable
    // point to it.
    virtual std::vector<vec3> Plan(const vec3& from, const vec3& to) const = 0;

    // Boxes agents go around; each answers an id for later changes.
    virtual int AddObstacle(const Bounds& /*box*/) { return 0; }
    virtual void MoveObstacle(int /*id*/, const Bounds& /*box*/) {}
    virtual void RemoveObstacle(int /*id*/) {}

    // Steered agents.
    virtual bool SteersAgents() const { return false; }
    virtual int AddAgent(const vec3& /*position*/, const AgentSettings& /*settings*/) { return -1; }
    virtual void RemoveAgent(int /*id*/) {}
    virtual void UpdateAgent(int /*id*/, const AgentSettings& /*settings*/) {}
    virtual void SetAgentDestination(int /*id*/, const vec3& /*destination*/) {}
    // Holds the agent where it stands.
    virtual void StopAgent(int /*id*/) {}
    // Advances every steered agent; called by the agents, it runs once per frame number.
    virtual void StepAgents(int64_t /*frame*/, float /*dt*/) {}
    virtual vec3 AgentPosition(int /*id*/) const { return vec3(0); }
    virtual vec3 AgentVelocity(int /*id*/) const { return vec3(0); }
    // Ground distance left on the agent's way.
    virtual float AgentRemainingDistance(int /*id*/) const { return 0; }
    // The end of every frame: a planner may start preparing what a change of obstacles needs.
    virtual void OnFrameEnd() {}

    static NavPathPlanner& Current();
    static std::shared_ptr<NavPathPlanner> Shared();
    // Null puts the straight planner back.
    static void Use(std::shared_ptr<NavPathPlanner> planner);
};

// Walks its object over the ground (its own height kept) towards a destination at a fixed speed,
// turning to face the way it goes. Switched off, it stands still and keeps its destination.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float radius = 0.5f;
    float stoppingDistance = 0;
    bool updateRotation = true;
    bool isStopped = false;

    void SetDestination(const vec3& destination);
    const vec3& Destination() const { return destination_; }
    bool HasPath() const;
    float RemainingDistance() const;
    void ResetPath();
    void Warp(const vec3& position);
    vec3 Velocity() const { return velocity_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    NavPathPlanner::AgentSettings Settings() const;
    void Leave();
    void Face(const vec3& direction);

    vec3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    std::vector<vec3> path_;
    vec3 velocity_{0, 0, 0};
    // The steering planner's id while this agent is one of its crowd.
    int steeredId_ = -1;
    std::weak_ptr<NavPathPlanner> steeredBy_;
};

}  // namespace engine
