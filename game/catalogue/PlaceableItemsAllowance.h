#pragma once
#include <vector>

#include "game/catalogue/BuildingKinds.h"
#include "game/core/DraggableItemType.h"

namespace oatvale {

// How many buildings of a kind the player may own at a level, and what the next one costs: readers
// of the steps in the kind's BuildingKinds row.
// Kinds that are never built (PigFarm, SheepFarm, Mill) and unknown values throw
// "Incorrect draggable type passed => {0}".
class PlaceableItemsAllowance {
public:
    static int GetMaxNumberOfItemsAtLevel(DraggableItemType draggableItemType, int level);
    // The kinds the builder offers, in kind order; a new list on every call.
    static std::vector<DraggableItemType> BuildableKinds();
    // The player level at which the allowance grows next, or 0 when it never grows again.
    static int GetLevelAtNextMaxNumberOfItems(DraggableItemType draggableItemType, int currentLevel);
    // Price of the building with 0-based index currentNumberOfItems of the kind; past the largest
    // allowance, the last step's price.
    static int GetCost(DraggableItemType draggableItemType, int currentNumberOfItems);

private:
    using Step = AllowanceStep;
    static std::vector<Step> GetMaxItemsToLevelToPrice(DraggableItemType draggableItemType);
};

}  // namespace oatvale
