/*
 * Closes a level panel through its controller when it has one, and otherwise destroys the object
 * outright.
 */
#include "game/core/LevelPanelBase.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace oatvale {

void LevelPanelBase::Close(engine::SceneObject& panel) {
    if (auto* controller = panel.GetComponent<LevelPanelBase>()) controller->CloseOrWaitForAd();
    else engine::Destroy(&panel);
}

}  // namespace oatvale
