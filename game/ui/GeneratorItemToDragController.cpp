/*
 * Tracks one finger and moves the widget to it once a threshold is passed. Until then the widget
 * stays put, though Touching already reports true.
 */
#include "game/ui/GeneratorItemToDragController.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace oatvale {
namespace {
// Prefers the live touch and falls back to the event's position when there is none.
engine::vec2 FirstTouch(const engine::PointerEventData& eventData) {
    return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : eventData.position;
}
}  // namespace

void GeneratorItemToDragController::OnBeginDrag(const engine::PointerEventData& eventData) {
    touching = true;
    touchFirstPosition = FirstTouch(eventData);
}

void GeneratorItemToDragController::OnDrag(const engine::PointerEventData& eventData) {
    const engine::vec2 position = FirstTouch(eventData);
    if (!dragging) {
        const float limit = static_cast<float>(offsetBeforeDrag);
        // The axes are tested separately: with a limit of 20, moving 15 right and 15 up does not
        // start the drag, but 21 right does. Once started, it lasts until OnEndDrag.
        dragging = std::fabs(position.x - touchFirstPosition.x) > limit || std::fabs(position.y - touchFirstPosition.y) > limit;
        if (!dragging) return;
    }
    if (auto* rect = GetObject()->GetComponent<engine::RectTransform>()) rect->SetScreenPosition(position);
}

void GeneratorItemToDragController::OnEndDrag(const engine::PointerEventData& /*eventData*/) {
    touching = false;
    dragging = false;
}

}  // namespace oatvale
