/*
 * Derives building limits and prices from one step table per kind. Each step names the player
 * level that unlocks it, how many more buildings it adds and the price of each of those. The limit
 * sums the steps already unlocked, the next-level query finds the first one still locked, and the
 * cost query walks the same steps by building count instead of by level.
 */
#include "game/catalogue/PlaceableItemsAllowance.h"

#include <fmt/format.h>

#include <stdexcept>

namespace oatvale {

// Steps must stay in ascending level order, because the callers stop at the first step beyond the
// player's level, and each list needs at least one step, because GetCost reads the last.
std::vector<PlaceableItemsAllowance::Step> PlaceableItemsAllowance::GetMaxItemsToLevelToPrice(DraggableItemType type) {
    switch (type) {
        case DraggableItemType::MainHouse: return {{1, 1, 0}};
        case DraggableItemType::Bed:
            return {{1, 5, 40}, {2, 1, 45}, {3, 1, 50}, {4, 2, 55}, {8, 1, 85}, {21, 2, 105}, {31, 2, 120}, {41, 2, 150}};
        case DraggableItemType::AppleTree: return {{1, 1, 200}, {4, 1, 400}, {6, 1, 500}, {11, 1, 600}, {41, 1, 800}};
        case DraggableItemType::PearTree:
            return {{1, 1, 200},  {4, 1, 400},  {6, 1, 500},  {11, 1, 600}, {15, 1, 600},
                    {20, 1, 600}, {25, 1, 600}, {30, 1, 600}, {41, 1, 800}};
        case DraggableItemType::ChickenFarm:
            return {{1, 1, 200}, {10, 1, 3000}, {15, 1, 6000}, {31, 1, 9000}, {41, 1, 15000}};
        case DraggableItemType::CowFarm: return {{3, 1, 500}, {10, 1, 3000}, {15, 1, 6000}, {31, 1, 9000}, {41, 1, 15000}};
        case DraggableItemType::DairyFactory: return {{3, 1, 600}, {10, 1, 1300}, {30, 1, 2200}};
        case DraggableItemType::DrinksFactory: return {{3, 1, 600}, {10, 1, 1300}, {30, 1, 2200}};
        case DraggableItemType::FeedGenerator: return {{1, 1, 150}, {10, 1, 1200}, {25, 1, 2100}, {41, 1, 3100}};
        case DraggableItemType::Kitchen: return {{1, 1, 200}, {10, 1, 1200}, {20, 1, 2100}};
        case DraggableItemType::Turret: return {{5, 1, 3200}, {11, 1, 5000}, {20, 1, 6000}, {41, 1, 10000}};
        default: break;
    }
    throw std::runtime_error(fmt::format("Incorrect draggable type passed => {0}", ToString(type)));
}

std::vector<DraggableItemType> PlaceableItemsAllowance::BuildableKinds() {
    using T = DraggableItemType;
    return {T::Bed,          T::AppleTree,     T::PearTree, T::ChickenFarm,   T::CowFarm,
            T::DairyFactory, T::FeedGenerator, T::Kitchen,  T::DrinksFactory, T::Turret};
}

// For Bed at level 4 the steps of levels 1 to 4 add up to 5 + 1 + 1 + 2 = 9; the step of level 8
// ends the loop.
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

// Each step covers the indexes from total up to total + extra - 1. For Bed, indexes 0 to 4 cost
// 40, and index 5 falls into the second step and costs 45. The player level is not consulted here.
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
