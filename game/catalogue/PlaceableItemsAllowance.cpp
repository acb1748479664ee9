/*
 * Answers allowance and price questions by walking a kind's steps in ascending level order. The
 * walks share one lookup, which throws for a kind without steps, so they always have at least one.
 */
#include "game/catalogue/PlaceableItemsAllowance.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/catalogue/BuildingKinds.h"

namespace oatvale {

std::vector<PlaceableItemsAllowance::Step> PlaceableItemsAllowance::GetMaxItemsToLevelToPrice(DraggableItemType type) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    if (!kind || kind->steps.empty())
        throw std::runtime_error(fmt::format("Incorrect draggable type passed => {0}", ToString(type)));
    return {kind->steps.begin(), kind->steps.end()};
}

std::vector<DraggableItemType> PlaceableItemsAllowance::BuildableKinds() {
    std::vector<DraggableItemType> kinds;
    for (const BuildingKind& kind : BuildingKinds::All())
        if (kind.IsOffered()) kinds.push_back(kind.type);
    return kinds;
}

int PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(DraggableItemType type, int level) {
    int total = 0;
    for (const Step& step : GetMaxItemsToLevelToPrice(type)) {
        if (step.level > level) break;
        total += step.extra;
    }
    return total;
}

int PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(DraggableItemType type, int currentLevel) {
    for (const Step& step : GetMaxItemsToLevelToPrice(type))
        if (step.level > currentLevel) return step.level;
    return 0;
}

// Each step covers the indexes from total up to total + extra. With 7 beds owned, the ranges 0-4,
// 5 and 6 are passed and 7-8 matches, giving 55. A negative count matches no range and gets the
// last step's price.
int PlaceableItemsAllowance::GetCost(DraggableItemType type, int currentNumberOfItems) {
    const std::vector<Step> steps = GetMaxItemsToLevelToPrice(type);
    int total = 0;
    for (const Step& step : steps) {
        if (total <= currentNumberOfItems && currentNumberOfItems < total + step.extra) return step.price;
        total += step.extra;
    }
    return steps.back().price;
}

}  // namespace oatvale
