#pragma once
#include <vector>

#include "engine/Component.h"

namespace oatvale {

// Plays the battle banner when its animation trigger "Animate" is set: it pops in, holds and
// fades out.
class BattleBannerAnimation : public engine::Component {
public:
    float popSeconds = 0.25f;
    float fadeStartsAt = 3.6f;
    float fadeSeconds = 0.6f;

    bool Playing() const { return playing; }

protected:
    void Update() override;

private:
    bool playing = false;
    float time = 0;
    std::vector<float> baseAlpha;
};

}  // namespace oatvale
