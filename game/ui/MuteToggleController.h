#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// The HUD's sound switch: on means muted. Applies the remembered choice at start, starts the
// background tune, and remembers every change in the settings file.
class MuteToggleController : public FarmBehaviour {
protected:
    void Start() override;

private:
    void OnValueChanged(bool muted);
    void ShowState(bool muted);
};

}  // namespace oatvale
