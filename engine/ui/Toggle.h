#pragma once
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

// A switch: a click flips it. Setting the state by code also notifies the listeners, but only
// when the state actually changes.
class Toggle : public Selectable {
public:
    WidgetEvent<bool> onValueChanged;
    // Shown while on (a check mark); optional.
    Ref<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
