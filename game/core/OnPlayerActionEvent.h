#pragma once
#include "game/core/DraggableItemType.h"
#include "game/core/GameEvent.h"

namespace oatvale {

// What the player just did, for whatever follows the player's progress (the first-time guide, the
// goal line) rather than one building.
enum class PlayerAction {
    BuilderOpened,
    BuildingOffered,  // a building picked in the builder, waiting to be put down
    BuildingPlaced,   // a building put down with the confirm button
    Planted,
    Harvested,
    StorageOpened,
    Sold,
};

// Raised by the UI manager (UIManager::RaisePlayerAction); carries the action and the kind of the
// building it concerns (the main house for the storage and selling).
class OnPlayerActionEvent : public GameEvent<PlayerAction, DraggableItemType> {};

}  // namespace oatvale
