/*
 * Picks one goal from a snapshot of the farm. Choose is a chain of early returns, so the order of
 * its tests is the priority and a later case is reached only when the earlier ones give nothing.
 * NextUnlock is its last resort, and a default Goal, of kind None, means there is nothing to
 * suggest.
 */
#include "game/ui/GoalChooser.h"

#include <algorithm>

#include "game/catalogue/PlaceableItemsAllowance.h"

namespace oatvale {

std::optional<Goal> GoalChooser::NextUnlock(int level) {
    std::optional<Goal> next;
    for (DraggableItemType kind : PlaceableItemsAllowance::BuildableKinds()) {
        if (PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(kind, level) > 0) continue;
        const int at = PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(kind, level);
        // A kind with no later level to report drops out here. With kinds opening at 7, 5 and 5,
        // next goes to 7, then 5, and the second 5 is passed over: a tie keeps the kind listed
        // first.
        if (at <= level || (next && next->level <= at)) continue;
        next = Goal{GoalKind::NextUnlock, kind, std::nullopt, at, 0};
    }
    return next;
}

Goal GoalChooser::Choose(const GoalFarm& farm) {
    if (farm.battleInProgress) return {};
    if (farm.turrets == 0 && PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(DraggableItemType::Turret, farm.level) > 0)
        return Goal{GoalKind::BuildTurret, DraggableItemType::Turret, std::nullopt, 0, std::max(0.0f, farm.secondsTillBattle)};
    for (const GoalBuilding& b : farm.readyCollections)
        if (!b.onScreen) return Goal{GoalKind::CollectReady, b.kind, b.position, 0, 0};
    if (!farm.idleGenerators.empty()) {
        const GoalBuilding& b = farm.idleGenerators.front();
        return Goal{GoalKind::StartGenerator, b.kind, b.position, 0, 0};
    }
    if (!farm.emptyBeds.empty()) {
        const GoalBuilding& b = farm.emptyBeds.front();
        return Goal{GoalKind::PlantBed, b.kind, b.position, 0, 0};
    }
    if (auto next = NextUnlock(farm.level)) return *next;
    return {};
}

}  // namespace oatvale
