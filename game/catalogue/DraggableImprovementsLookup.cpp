/*
 * Reads improvement percentages and prices in two stages: RowOf finds the kind's row or throws,
 * then At picks the level's entry or throws. The kind is therefore checked before the level.
 */
#include "game/catalogue/DraggableImprovementsLookup.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "game/catalogue/BuildingKinds.h"

namespace oatvale {

namespace {

using Row = std::array<int, 5>;

[[noreturn]] void ThrowNoImprovements(DraggableItemType type) {
    throw std::out_of_range(fmt::format(
        "Specified argument was out of the range of valid values. (Parameter 'draggableItemType') Actual value was {0}.",
        ToString(type)));
}

// Levels count from 1 and the array from 0, so level 1 reads index 0.
int At(const Row& row, int level) {
    if (level < 1 || level > static_cast<int>(row.size()))
        throw std::out_of_range(fmt::format("Improvement level {0} is outside 1 to 5", level));
    return row[static_cast<size_t>(level - 1)];
}

const ImprovementRow& RowOf(DraggableItemType type) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    if (!kind || !kind->improvements) ThrowNoImprovements(type);
    return *kind->improvements;
}

}  // namespace

bool DraggableImprovementsLookup::AreImprovementsAllowed(DraggableItemType draggableItemType) {
    const BuildingKind* kind = BuildingKinds::Find(draggableItemType);
    return kind && kind->improvements;
}

int DraggableImprovementsLookup::GetPercentageToReduceTimeOnLevel(DraggableItemType draggableItemType, int level) {
    return At(RowOf(draggableItemType).percentages, level);
}

// For a bed at level 3 this gives 10 + 5 + 5 = 20. Level 0 or below skips the loop, so it returns
// 0 without checking the kind; level 6 throws once the loop gets there.
int DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(DraggableItemType type, int level) {
    int sum = 0;
    for (int l = 1; l <= level; ++l) sum += GetPercentageToReduceTimeOnLevel(type, l);
    return sum;
}

int DraggableImprovementsLookup::GetPriceToImproveToLevel(DraggableItemType draggableItemType, int level) {
    return At(RowOf(draggableItemType).prices, level);
}

}  // namespace oatvale
