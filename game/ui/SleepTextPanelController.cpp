/*
 * Keeps a panel over its anchor on every frame and sets its child animators going one after
 * another. InitPanel has to supply the anchor before the panel can be placed.
 */
#include "game/ui/SleepTextPanelController.h"

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "game/ui/WorldAnchoredPlacement.h"

namespace oatvale {

void SleepTextPanelController::InitPanel(engine::SceneObject& anchorObject, float offset) {
    anchor = &anchorObject;
    yOffset = offset;
}

void SleepTextPanelController::Start() {
    animationComponents.clear();
    for (engine::Animator* a : GetObject()->GetComponentsInChildren<engine::Animator>()) animationComponents.emplace_back(a);
    StartRoutine(SleepingRoutine());
    PlaceOnScreen();
}

engine::Routine SleepTextPanelController::SleepingRoutine() {
    // The routine is suspended between animators, so it walks its own copy of the list and stays
    // valid if Start refills the member.
    const auto components = animationComponents;
    // With the default delay, three animators start at 0, 0.4 and 0.8 seconds.
    for (const auto& a : components) {
        if (engine::Animator* animator = a.Get()) animator->SetBool("Animate", true);
        co_await engine::WaitSeconds{timeBetweenAnimations};
    }
}

void SleepTextPanelController::Update() { PlaceOnScreen(); }

void SleepTextPanelController::PlaceOnScreen() {
    if (engine::SceneObject* a = anchor.Get()) WorldAnchoredPlacement::Place(*GetObject(), *a, yOffset);
}

}  // namespace oatvale
