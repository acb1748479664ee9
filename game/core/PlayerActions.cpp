/*
 * Looks the holder up in the given scene on each call; without one, the action is dropped.
 */
#include "game/core/PlayerActions.h"

#include "engine/Scene.h"

namespace oatvale {

void PlayerActions::RaisePlayerAction(const engine::Scene& scene, PlayerAction action, DraggableItemType kind) {
    if (PlayerActions* holder = scene.FindComponentOfType<PlayerActions>()) holder->onPlayerAction.Invoke(action, kind);
}

}  // namespace oatvale
