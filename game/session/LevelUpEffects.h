#pragma once
#include "game/core/OnLevelUpEvent.h"

namespace oatvale {

class GameSession;

// What a new level sets off, each a listener of the player's level-up event, in this order: the
// celebration card (without one, the interstitial at once), the to-place counter, the analytics
// level-up event. The scene's builder connects them once the game manager exists.
class LevelUpEffects {
public:
    static void Connect(OnLevelUpEvent& levelUp, GameSession& gameManager);
};

}  // namespace oatvale
