#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace oatvale {

// Lets a letter drift up and fade, over and over, once its animation parameter "Animate" is on.
class FloatingTextAnimation : public engine::Component {
public:
    float period = 1.6f;  // seconds per rise
    float rise = 18;      // canvas units

protected:
    void Start() override;
    void Update() override;

private:
    engine::vec2 basePosition{0, 0};
    float phase = 0;
};

}  // namespace oatvale
