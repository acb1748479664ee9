/*
 * Answers improvement questions from fixed tables. GroupOf folds the building kinds into four
 * groups that share numbers, PercentageRow and PriceRow pick the five-entry row of a group, and At
 * turns a level into an index of that row. The row is chosen before the level is checked, so a
 * kind without improvements is reported first even when the level is wrong too.
 */
#include "game/catalogue/DraggableImprovementsLookup.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace oatvale {

namespace {

using Row = std::array<int, 5>;

enum class Group { Beds, Trees, Farms, Generators, None };

// The one place that decides which kinds can be improved: a kind not listed here lands in None,
// which makes AreImprovementsAllowed false and both row functions throw.
Group GroupOf(DraggableItemType type) {
    switch (type) {
        case DraggableItemType::Bed: return Group::Beds;
        case DraggableItemType::AppleTree:
        case DraggableItemType::PearTree: return Group::Trees;
        case DraggableItemType::ChickenFarm:
        case DraggableItemType::CowFarm: return Group::Farms;
        case DraggableItemType::DairyFactory:
        case DraggableItemType::FeedGenerator:
        case DraggableItemType::Kitchen:
        case DraggableItemType::DrinksFactory: return Group::Generators;
        default: return Group::None;
    }
}

[[noreturn]] void ThrowNoImprovements(DraggableItemType type) {
    throw std::out_of_range(fmt::format(
        "Specified argument was out of the range of valid values. (Parameter 'draggableItemType') Actual value was {0}.",
        ToString(type)));
}

// Levels count from 1 and the row from 0, so level 1 reads row[0] and level 5 reads row[4].
int At(const Row& row, int level) {
    if (level < 1 || level > static_cast<int>(row.size()))
        throw std::out_of_range(fmt::format("Improvement level {0} is outside 1 to 5", level));
    return row[static_cast<size_t>(level - 1)];
}

Row PercentageRow(DraggableItemType type) {
    switch (GroupOf(type)) {
        case Group::Beds:
        case Group::Trees:
        case Group::Generators: return {10, 5, 5, 5, 5};
        case Group::Farms: return {5, 3, 3, 2, 2};
        case Group::None: break;
    }
    // Reached only for Group::None, since the other cases return; the call never returns, so no
    // value is needed after it.
    ThrowNoImprovements(type);
}

Row PriceRow(DraggableItemType type) {
    switch (GroupOf(type)) {
        case Group::Beds: return {100, 200, 250, 300, 350};
        case Group::Trees: return {120, 220, 260, 320, 380};
        case Group::Farms: return {250, 300, 350, 400, 460};
        case Group::Generators: return {200, 320, 400, 460, 520};
        case Group::None: break;
    }
    ThrowNoImprovements(type);
}

}  // namespace

bool DraggableImprovementsLookup::AreImprovementsAllowed(DraggableItemType draggableItemType) {
    return GroupOf(draggableItemType) != Group::None;
}

int DraggableImprovementsLookup::GetPercentageToReduceTimeOnLevel(DraggableItemType draggableItemType, int level) {
    return At(PercentageRow(draggableItemType), level);
}

// Adds the levels one by one: a farm at level 3 gives 5 + 3 + 3 = 11. A level above 5 throws once
// the loop reaches 6.
int DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(DraggableItemType type, int level) {
    int sum = 0;
    for (int l = 1; l <= level; ++l) sum += GetPercentageToReduceTimeOnLevel(type, l);
    return sum;
}

int DraggableImprovementsLookup::GetPriceToImproveToLevel(DraggableItemType draggableItemType, int level) {
    return At(PriceRow(draggableItemType), level);
}

}  // namespace oatvale
