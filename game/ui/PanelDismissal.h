#pragma once
#include "engine/Input.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The test the dismissable panels share: a touch that began somewhere else. What else closes or
// keeps a panel stays with the panel's own rule.
class PanelDismissal {
public:
    // PointerOverInterface: a touch counts as on a panel only when the pointer is also over an
    // interface-layer widget. PanelOnly: the panel's topmost widget alone decides.
    enum class Check { PointerOverInterface, PanelOnly };

    // The touch is in its first frame and its topmost widget is neither `panel` nor one of its
    // descendants.
    static bool TouchBeganOutside(const engine::SceneObject& panel, const engine::Touch& touch,
                                  Check check = Check::PointerOverInterface);
};

}  // namespace oatvale
