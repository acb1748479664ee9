/*
 * Turns a pointer click into a sound and the onClick event, or into the refused sound alone when
 * clicking is not possible.
 */
#include "engine/ui/Button.h"

#include "engine/audio/Audio.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (!CanBeClicked()) {
        if (IsActiveAndEnabled() && !defaultRefusedSound.empty()) Audio::Play(defaultRefusedSound);
        return;
    }
    if (const std::string& sound = clickSound.value_or(defaultClickSound); !sound.empty()) Audio::Play(sound);
    onClick.Invoke();
}

}  // namespace engine
