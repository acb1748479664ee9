#include "game/ui/NewcomerGuide.h"

#include <algorithm>
#include <array>

namespace oatvale {

namespace {

// The action that finishes each step; a bed's steps want a bed, the others any building.
struct Finisher {
    GuideStep step;
    PlayerAction action;
    bool bedOnly;
};
constexpr std::array<Finisher, 7> kFinishers = {{
    {GuideStep::OpenBuilder, PlayerAction::BuilderOpened, false},
    {GuideStep::BuyBed, PlayerAction::BuildingOffered, true},
    {GuideStep::PlaceBed, PlayerAction::BuildingPlaced, true},
    {GuideStep::Plant, PlayerAction::Planted, true},
    {GuideStep::Harvest, PlayerAction::Harvested, true},
    {GuideStep::OpenStorage, PlayerAction::StorageOpened, false},
    {GuideStep::Sell, PlayerAction::Sold, false},
}};

GuideStep Next(GuideStep step) { return static_cast<GuideStep>(static_cast<int>(step) + 1); }

}  // namespace

void NewcomerGuide::OnAction(PlayerAction action, DraggableItemType kind) {
    for (const Finisher& f : kFinishers)
        if (f.step == step && f.action == action && (!f.bedOnly || kind == DraggableItemType::Bed)) {
            step = Next(step);
            return;
        }
}

GuideStep NewcomerGuide::StepShownByFarm(const GuideFarm& farm) {
    if (farm.cropsHeld > 0) return farm.storageOpen ? GuideStep::Sell : GuideStep::OpenStorage;
    if (farm.bedsGrowing > 0) return GuideStep::Harvest;
    if (farm.beds > 0) return GuideStep::Plant;
    if (farm.bedOffered) return GuideStep::PlaceBed;
    if (farm.builderOpen) return GuideStep::BuyBed;
    return GuideStep::OpenBuilder;
}

void NewcomerGuide::Reconcile(const GuideFarm& farm) {
    if (step == GuideStep::Done) return;
    const GuideStep shown = StepShownByFarm(farm);
    // What the current step stands on is gone: back to where the farm is. The builder closed, the
    // offered bed put away, the crop lost, the storage closed or emptied.
    const bool lost = (step == GuideStep::BuyBed && !farm.builderOpen && !farm.bedOffered) ||
                      (step == GuideStep::PlaceBed && !farm.bedOffered && farm.beds == 0) ||
                      (step == GuideStep::Harvest && farm.bedsGrowing == 0 && farm.cropsHeld == 0) ||
                      ((step == GuideStep::OpenStorage || step == GuideStep::Sell) && farm.cropsHeld == 0) ||
                      (step == GuideStep::Sell && !farm.storageOpen);
    step = lost ? shown : std::max(step, shown);
}

}  // namespace oatvale
