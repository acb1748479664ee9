#pragma once
#include "game/core/FarmBehaviour.h"
#include "game/core/OnPlayerActionEvent.h"

namespace engine {
class Scene;
}

namespace oatvale {

// Where what the player does is told, so that folders below the interface can tell it. UIManager
// (game/ui) is the one holder.
class PlayerActions : public FarmBehaviour {
public:
    // What the player does, for those who follow the player's progress (the first-time guide).
    OnPlayerActionEvent onPlayerAction;
    // Raises onPlayerAction of the scene's UI manager; a scene without one (a fixture) has no one
    // to tell.
    static void RaisePlayerAction(const engine::Scene& scene, PlayerAction action, DraggableItemType kind);
};

}  // namespace oatvale
