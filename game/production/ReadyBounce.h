#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace oatvale {

// A ripe crop hops gently in place, so ripe is told from growing at a glance.
class ReadyBounce : public engine::Component {
public:
    float height = 0.12f;   // world units at the top of a hop
    float period = 0.9f;    // seconds per hop
    float squash = 0.08f;   // how much it flattens when it lands

protected:
    void Start() override;
    void Update() override;

private:
    engine::vec3 basePosition{0, 0, 0};
    engine::vec3 baseScale{1, 1, 1};
    float phase = 0;
};

}  // namespace oatvale
