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

const NavPathPlanner& NavPathPlanner::Current() { return *Planner(); }
void NavPathPlanner::Use(std::shared_ptr<NavPathPlanner> planner) {
    Planner() = planner ? std::move(planner) : std::make_shared<StraightPlanner>();
}

void NavAgent::SetDestination(const vec3& destination) {
    destination_ = destination;
    path_ = NavPathPlanner::Current().Plan(GetTransform().Position(), destination);
}

float NavAgent::RemainingDistance() const {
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
}

void NavAgent::Update() {
    velocity_ = vec3(0);
    if (isStopped || path_.empty()) return;
    Transform& t = GetTransform();
    float budget = speed * Time::DeltaTime();
    vec3 pos = t.Position();
    while (budget > 0 && !path_.empty()) {
        const bool last = path_.size() == 1;
        vec3 to = Flat(path_.front()) - Flat(pos);
        float dist = glm::length(to);
        const float stopAt = last ? stoppingDistance : 0;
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
        if (updateRotation) t.SetRotation(glm::quatLookAtLH(dir, axis::Up));
        if (step >= dist - stopAt - 1e-4f && !last) path_.erase(path_.begin());
    }
    t.SetPosition(pos);
}

}  // namespace engine
