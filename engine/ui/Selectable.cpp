/*
 * Keeps the pressed and interactable state and turns it into tints, one for the target image and
 * one for the whole subtree.
 */
#include "engine/ui/Selectable.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Drops a press in progress, so switching back on before the finger lifts does not bring the
    // pressed tint back.
    if (!value) pressed_ = false;
}

Image* Selectable::TargetGraphic() const {
    if (Image* set = targetGraphic_.Get()) return set;
    return GetObject() ? GetObject()->GetComponent<Image>() : nullptr;
}

Color Selectable::GraphicTint() const { return pressed_ && interactable_ ? pressedTint : normalTint; }

Color Selectable::SubtreeTint() const { return interactable_ ? Color{1, 1, 1, 1} : disabledTint; }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (CanBeClicked()) pressed_ = true;
}

// Clears the press without asking CanBeClicked, unlike OnPointerDown.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

std::optional<vec2> Selectable::ScreenCenter() const {
    const RectTransform* rt = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenCenter() : std::nullopt;
}

}  // namespace engine
