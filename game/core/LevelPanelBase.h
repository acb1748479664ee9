#pragma once
#include "game/core/FarmBehaviour.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// What a building asks of its level panel: to close. LevelPanelController (game/ui) is the one
// implementation.
class LevelPanelBase : public FarmBehaviour {
public:
    // Closes a building's level panel (a battle starts, the building goes). One whose rewarded
    // advertisement is still up is only hidden, and closes when the advertisement ends, so the
    // reward still reaches the building. A panel without a controller is destroyed.
    static void Close(engine::SceneObject& panel);

protected:
    // Destroys the panel now, or hides it until its advertisement ends.
    virtual void CloseOrWaitForAd() = 0;
};

}  // namespace oatvale
