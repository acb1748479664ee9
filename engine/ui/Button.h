#pragma once
#include <optional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

// Clicks when a finger is released over the same button it went down on.
class Button : public Selectable {
public:
    WidgetEvent<> onClick;
    // Played on every click, unless a button sets its own (empty: silent).
    static inline std::string defaultClickSound;
    std::optional<std::string> clickSound;
    // Played when a button that is not interactable is clicked, so a refused tap is heard as one
    // (empty: silent).
    static inline std::string defaultRefusedSound;

    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
