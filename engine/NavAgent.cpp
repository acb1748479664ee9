/*
 * Moves an object to a destination in one of two ways. If the planner steers agents, OnEnable
 * registers this one and Update copies the planner's position and velocity back; otherwise Update
 * walks the points in path_ itself. steeredBy_ is a weak reference paired with steeredId_, and
 * both must be valid before the planner is called. Once that planner is gone, the agent falls back
 * to path_.
 */
#include "engine/NavAgent.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {
namespace {
class StraightPlanner final : public NavPathPlanner {
public:
    std::vector<vec3> Plan(const vec3&, const vec3& to) const override { return {to}; }
};
std::shared_ptr<NavPathPlanner>& Planner() {
    static std::shared_ptr<NavPathPlanner> planner = std::make_shared<StraightPlanner>();
    return planner;
}
vec3 Flat(const vec3& v) { return {v.x, 0, v.z}; }
}  // namespace

NavPathPlanner& NavPathPlanner::Current() { return *Planner(); }
std::shared_ptr<NavPathPlanner> NavPathPlanner::Shared() { return Planner(); }
void NavPathPlanner::Use(std::shared_ptr<NavPathPlanner> planner) {
    // Null restores the straight-line planner, so Current() can always dereference. Agents already
    // registered elsewhere are not moved over; they pick up the new planner when next enabled.
    Planner() = planner ? std::move(planner) : std::make_shared<StraightPlanner>();
}

NavPathPlanner::AgentSettings NavAgent::Settings() const { return {radius, speed, stoppingDistance}; }

void NavAgent::OnEnable() {
    const std::shared_ptr<NavPathPlanner>& planner = Planner();
    if (!planner->SteersAgents()) return;
    // Re-enter where the object stands now: it may have been moved while switched off.
    Leave();
    steeredId_ = planner->AddAgent(GetTransform().Position(), Settings());
    steeredBy_ = planner;
    if (steeredId_ >= 0 && hasDestination_ && !isStopped) planner->SetAgentDestination(steeredId_, destination_);
}

void NavAgent::OnDisable() {
    // Switched off it leaves the crowd: Detour would still push a standing agent about.
    Leave();
}

void NavAgent::OnDestroy() { Leave(); }

void NavAgent::Leave() {
    // Does nothing when not registered, so OnDisable followed by OnDestroy removes the agent only
    // once.
    if (auto planner = steeredBy_.lock(); planner && steeredId_ >= 0) planner->RemoveAgent(steeredId_);
    steeredId_ = -1;
    steeredBy_.reset();
}

void NavAgent::SetDestination(const vec3& destination) {
    destination_ = destination;
    hasDestination_ = true;
    if (auto planner = steeredBy_.lock(); planner && steeredId_ >= 0) {
        // Sends the present radius, speed and stopping distance along, since the planner was given
        // them when the agent was added.
        planner->UpdateAgent(steeredId_, Settings());
        planner->SetAgentDestination(steeredId_, destination);
        return;
    }
    path_ = NavPathPlanner::Current().Plan(GetTransform().Position(), destination);
}

bool NavAgent::HasPath() const {
    if (steeredId_ >= 0 && !steeredBy_.expired()) return hasDestination_;
    return !path_.empty();
}

void NavAgent::ResetPath() {
    path_.clear();
    hasDestination_ = false;
    if (auto planner = steeredBy_.lock(); planner && steeredId_ >= 0) planner->StopAgent(steeredId_);
}

float NavAgent::RemainingDistance() const {
    if (auto planner = steeredBy_.lock(); planner && steeredId_ >= 0) return planner->AgentRemainingDistance(steeredId_);
    // Sums the legs on the ground plane, ignoring height, up to the final point itself;
    // stoppingDistance is not subtracted.
    if (path_.empty()) return 0;
    float total = 0;
    vec3 at = Flat(GetTransform().Position());
    for (const vec3& p : path_) {
        total += glm::length(Flat(p) - at);
        at = Flat(p);
    }
    return total;
}

void NavAgent::Warp(const vec3& position) {
    GetTransform().SetPosition(position);
    path_.clear();
    if (auto planner = steeredBy_.lock(); planner && steeredId_ >= 0) {
        // Registers afresh at the new place, which changes the id and leaves the agent without a
        // destination.
        Leave();
        steeredId_ = planner->AddAgent(position, Settings());
        steeredBy_ = planner;
        hasDestination_ = false;
    }
}

void NavAgent::Face(const vec3& direction) {
    if (updateRotation) GetTransform().SetRotation(glm::quatLookAtLH(direction, axis::Up));
}

void NavAgent::Update() {
    velocity_ = vec3(0);
    if (auto planner = steeredBy_.lock(); planner && steeredId_ >= 0) {
        if (isStopped) planner->StopAgent(steeredId_);
        // Each steered agent makes this call in its own Update; the frame number lets a planner
        // recognise repeats.
        planner->StepAgents(Time::FrameCount(), Time::DeltaTime());
        Transform& t = GetTransform();
        const vec3 at = planner->AgentPosition(steeredId_);
        // Only x and z come from the planner; the object keeps its own height.
        t.SetPosition({at.x, t.Position().y, at.z});
        velocity_ = Flat(planner->AgentVelocity(steeredId_));
        const float v = glm::length(velocity_);
        // Below this speed the direction is mostly noise, and at zero the division would fail.
        if (v > 0.05f) Face(velocity_ / v);
        return;
    }
    if (isStopped || path_.empty()) return;
    Transform& t = GetTransform();
    float budget = speed * Time::DeltaTime();
    vec3 pos = t.Position();
    // One frame can pass several corners. With a budget of 1, a corner 0.4 away and a last leg of
    // 2 with stoppingDistance 0.5, it walks 0.4, drops the corner, then walks 0.6 of the 1.5
    // allowed.
    while (budget > 0 && !path_.empty()) {
        const bool last = path_.size() == 1;
        vec3 to = Flat(path_.front()) - Flat(pos);
        float dist = glm::length(to);
        const float stopAt = last ? stoppingDistance : 0;
        // The tolerance also keeps dist from being zero in the division below. The last point
        // stays in path_ on arrival, so HasPath() remains true until the path is reset or
        // replaced.
        if (dist <= stopAt + 1e-4f) {
            if (last) break;
            path_.erase(path_.begin());
            continue;
        }
        const float step = std::min(budget, dist - stopAt);
        const vec3 dir = to / dist;
        pos += dir * step;
        velocity_ = dir * speed;
        budget -= step;
        Face(dir);
        if (step >= dist - stopAt - 1e-4f && !last) path_.erase(path_.begin());
    }
    t.SetPosition(pos);
}

}  // namespace engine
