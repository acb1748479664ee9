#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (CanBeClicked()) onClick.Invoke();
}

}  // namespace engine
