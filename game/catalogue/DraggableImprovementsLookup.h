#pragma once
#include "game/core/DraggableItemType.h"

namespace oatvale {

// Building improvements (levels 1 to 5): how much each level shortens production and what it costs,
// read from the kind's BuildingKinds row.
// A kind without improvements throws std::out_of_range naming "draggableItemType"; a level outside
// 1 to 5 throws std::out_of_range too.
class DraggableImprovementsLookup {
public:
    static bool AreImprovementsAllowed(DraggableItemType draggableItemType);
    static int GetPercentageToReduceTimeOnLevel(DraggableItemType draggableItemType, int level);
    // Sum of the percentages of levels 1 to `level`; 0 for level 0.
    static int GetAccumulatedPercentageToReduceTimeOnLevel(DraggableItemType type, int level);
    // Coins to go from level - 1 to `level`.
    static int GetPriceToImproveToLevel(DraggableItemType draggableItemType, int level);
};

}  // namespace oatvale
