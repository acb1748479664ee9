#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

// Clicks when a finger is released over the same button it went down on.
class Button : public Selectable {
public:
    WidgetEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
