#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Base of the widgets that take taps. Its target image is tinted by state: darker while pressed,
// and faded together with everything under it while not interactable.
class Selectable : public Component, public PointerHandler {
public:
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    // Applied to the whole widget, children included, while it does not accept taps.
    Color disabledTint{0.72f, 0.72f, 0.72f, 0.55f};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool IsPressed() const { return pressed_; }

    // The image that shows the state (the one on the same object unless set).
    Image* TargetGraphic() const;
    void SetTargetGraphic(Image* image) { targetGraphic_ = image; }

    // Tint for the target graphic and for the subtree (the disabled look).
    Color GraphicTint() const;
    Color SubtreeTint() const;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

    std::optional<vec2> ScreenCenter() const override;

protected:
    void OnDisable() override { pressed_ = false; }
    bool CanBeClicked() const { return interactable_ && IsActiveAndEnabled(); }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Image> targetGraphic_;
};

}  // namespace engine
