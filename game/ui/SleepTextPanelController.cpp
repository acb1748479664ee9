/*
 * Pins a small animated text panel to a world object on every update, then nudges it back into the
 * screen box of the building that object stands in. InitPanel supplies the anchor and the height;
 * without a live anchor, placement does nothing. Start gathers the child animators and launches
 * the routine that switches them on one after another.
 */
#include "game/ui/SleepTextPanelController.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/ui/ScreenRects.h"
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
    // The routine sleeps inside the loop, so it walks its own copy of the list; an animator
    // destroyed during a wait is skipped.
    const auto components = animationComponents;
    for (const auto& a : components) {
        if (engine::Animator* animator = a.Get()) animator->SetBool("Animate", true);
        co_await engine::WaitSeconds{timeBetweenAnimations};
    }
}

void SleepTextPanelController::Update() { PlaceOnScreen(); }

void SleepTextPanelController::PlaceOnScreen() {
    engine::SceneObject* a = anchor.Get();
    if (!a || !WorldAnchoredPlacement::Place(*GetObject(), *a, yOffset)) return;
    KeepOverOwnBuilding(*a);
}

// The letters stay over the sleeping animal's own farm on screen, never over a neighbour's
// building a finger means to tap.
void SleepTextPanelController::KeepOverOwnBuilding(const engine::SceneObject& sleeper) {
    const engine::SceneObject* building = sleeper.Parent();
    while (building && !building->GetComponent<DragAndDropComponent>()) building = building->Parent();
    engine::Camera* camera = engine::Camera::Main();
    auto* rect = GetObject()->GetComponent<engine::RectTransform>();
    if (!building || !camera || !rect || rect->ScaleFactor() <= 0) return;
    const engine::Rect own = ScreenRects::OfVolume(*building, *camera);
    if (own.width <= 0 || own.height <= 0) return;
    const engine::vec2 shift = ScreenRects::ShiftInside(rect->ScreenRect(), own);
    // The shift is in screen pixels and anchoredPosition in canvas units: 30 pixels at a scale
    // factor of 1.5 move it by 20.
    rect->anchoredPosition += shift / rect->ScaleFactor();
}

}  // namespace oatvale
