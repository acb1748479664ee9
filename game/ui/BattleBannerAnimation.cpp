/*
 * Drives a banner's scale and opacity from one clock that a consumed animator trigger restarts;
 * with the default settings the pop ends at 0.25 s and the fade runs from 3.6 s to 4.2 s.
 */
#include "game/ui/BattleBannerAnimation.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIManager.h"

namespace oatvale {

void BattleBannerAnimation::Update() {
    auto* animator = GetObject()->GetComponent<engine::Animator>();
    if (animator && animator->ConsumeTrigger(UIManager::Animate())) {
        playing = true;
        time = 0;
        baseAlpha.clear();
        for (auto* g : GetObject()->GetComponentsInChildren<engine::Graphic>()) baseAlpha.push_back(g->color.a);
    }
    if (!playing) return;
    time += engine::Time::DeltaTime();
    // At pop = 0.5 the scale is 0.6 + 0.2 + 0.08 = 0.88; at pop = 1 the last term vanishes and the
    // scale rests at 1.
    const float pop = std::clamp(time / popSeconds, 0.0f, 1.0f);
    // A small overshoot reads as a pop.
    const float s = 0.6f + 0.4f * pop + 0.08f * pop * (1 - pop) * 4;
    GetObject()->GetTransform().SetLocalScale({s, s, 1});
    const float fade = 1 - std::clamp((time - fadeStartsAt) / fadeSeconds, 0.0f, 1.0f);
    const auto graphics = GetObject()->GetComponentsInChildren<engine::Graphic>();
    // Alphas are paired with graphics by position, and the second bound protects baseAlpha when
    // children were added since the trigger.
    for (size_t i = 0; i < graphics.size() && i < baseAlpha.size(); ++i) graphics[i]->color.a = baseAlpha[i] * fade;
}

}  // namespace oatvale
