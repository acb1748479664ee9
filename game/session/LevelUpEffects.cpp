/*
 * Registers the reactions to a level-up as lambdas, which hold no state beyond a reference to the
 * session, so no instance is needed.
 */
#include "game/session/LevelUpEffects.h"

#include "engine/Ref.h"
#include "game/core/GameSession.h"
#include "game/services/Analytics.h"
#include "game/ui/LevelUpPanelController.h"

namespace oatvale {

void LevelUpEffects::Connect(OnLevelUpEvent& levelUp, GameSession& gameManager) {
    levelUp.AddListener([](int level, bool celebrateNow) { LevelUpPanelController::Celebrate(level, celebrateNow); });
    // The level passed in is ignored: GameManager's recount reads the player's level itself, which
    // must be raised before the event fires.
    levelUp.AddListener([session = engine::Ref<GameSession>(&gameManager)](int, bool) {
        if (GameSession* live = session.Get()) live->UpdateTotalNumberOfAvailableItems();
    });
    levelUp.AddListener([](int level, bool) {
        Analytics::LogEvent(Analytics::EventLevelUp,
                            {{Analytics::ParameterCharacter, "Main"}, {Analytics::ParameterLevel, level}});
    });
}

}  // namespace oatvale
