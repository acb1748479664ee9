/*
 * Decides whether a touch in its first frame landed away from a panel, leaving the lookup of the
 * widgets underneath to TouchHelper.
 */
#include "game/ui/PanelDismissal.h"

#include "game/camera/TouchHelper.h"

namespace oatvale {

bool PanelDismissal::TouchBeganOutside(const engine::SceneObject& panel, const engine::Touch& touch, Check check) {
    if (touch.phase != engine::TouchPhase::Began) return false;
    if (check == Check::PointerOverInterface && !TouchHelper::IsPointerOverUIObject()) return true;
    return !TouchHelper::IsTouchOverUIObjectOrItsChildren(panel, touch);
}

}  // namespace oatvale
