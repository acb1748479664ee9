/*
 * Moves a letter up from its starting place and fades it in a repeating cycle, driven by a phase
 * from 0 to 1.
 */
#include "game/ui/FloatingTextAnimation.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace oatvale {

void FloatingTextAnimation::Start() {
    if (auto* rt = GetObject()->GetComponent<engine::RectTransform>()) basePosition = rt->anchoredPosition;
    if (auto* g = GetObject()->GetComponent<engine::Graphic>()) g->color.a = 0;
}

void FloatingTextAnimation::Update() {
    auto* animator = GetObject()->GetComponent<engine::Animator>();
    // While the parameter is off the phase is kept, so the cycle resumes where it stopped.
    if (!animator || !animator->GetBool("Animate")) return;
    // Wraps to 0 after a full period. At phase 0.6 the letter is 10.8 units up with alpha 0.4 /
    // 0.8 = 0.5.
    phase = std::fmod(phase + engine::Time::DeltaTime() / period, 1.0f);
    if (auto* rt = GetObject()->GetComponent<engine::RectTransform>())
        rt->anchoredPosition = basePosition + engine::vec2(0, rise * phase);
    // In quickly, out slowly.
    if (auto* g = GetObject()->GetComponent<engine::Graphic>()) g->color.a = phase < 0.2f ? phase / 0.2f : (1 - phase) / 0.8f;
}

}  // namespace oatvale
