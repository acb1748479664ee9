#pragma once
#include "game/core/DraggableItemType.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// What the folders below the grid read of it: how many buildings of a kind are placed and counted.
// GridManager (game/grid) is the one implementation; FarmBehaviour caches the grid manager as this.
class PlacedBuildings : public FarmBehaviour {
public:
    static constexpr const char* kManagerName = "GridManager";

    virtual int GetCurrentNumberOfItems(DraggableItemType type) const = 0;
};

}  // namespace oatvale
