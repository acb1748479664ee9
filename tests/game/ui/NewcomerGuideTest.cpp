// The first-time guide's steps: each finished by its own action, skipped where the farm is
// already further, and taken back where what a step stands on has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/NewcomerGuide.h"

namespace {

using oatvale::DraggableItemType;
using oatvale::GuideFarm;
using oatvale::GuideStep;
using oatvale::NewcomerGuide;
using oatvale::PlayerAction;

constexpr DraggableItemType Bed = DraggableItemType::Bed;
constexpr DraggableItemType House = DraggableItemType::MainHouse;

GuideFarm Farm(int beds, int growing = 0, int crops = 0) {
    GuideFarm farm;
    farm.beds = beds;
    farm.bedsGrowing = growing;
    farm.cropsHeld = crops;
    return farm;
}

GuideFarm With(GuideFarm farm, bool builderOpen, bool bedOffered, bool storageOpen) {
    farm.builderOpen = builderOpen;
    farm.bedOffered = bedOffered;
    farm.storageOpen = storageOpen;
    return farm;
}

struct Move {
    PlayerAction action;
    DraggableItemType kind;
    GuideFarm farmAfter;  // as the game shows it once the action is done
    GuideStep expected;
};

// The whole first loop on a new farm, as the game raises the actions.
TEST(NewcomerGuideTest, EachStepIsFinishedByItsOwnAction) {
    NewcomerGuide guide(Farm(0));
    EXPECT_EQ(guide.Step(), GuideStep::OpenBuilder);
    const std::vector<Move> loop = {
        {PlayerAction::BuilderOpened, House, With(Farm(0), true, false, false), GuideStep::BuyBed},
        {PlayerAction::BuildingOffered, Bed, With(Farm(0), false, true, false), GuideStep::PlaceBed},
        // The builder offers the next bed at once.
        {PlayerAction::BuildingPlaced, Bed, With(Farm(1), false, true, false), GuideStep::Plant},
        {PlayerAction::Planted, Bed, Farm(1, 1), GuideStep::Harvest},
        {PlayerAction::Harvested, Bed, Farm(1, 0, 2), GuideStep::OpenStorage},
        {PlayerAction::StorageOpened, House, With(Farm(1, 0, 2), false, false, true), GuideStep::Sell},
        {PlayerAction::Sold, House, With(Farm(1), false, false, true), GuideStep::Done},
    };
    for (const Move& m : loop) {
        guide.OnAction(m.action, m.kind);
        guide.Reconcile(m.farmAfter);
        EXPECT_EQ(guide.Step(), m.expected) << static_cast<int>(m.action);
    }
    EXPECT_TRUE(guide.Finished());
}

TEST(NewcomerGuideTest, NothingButTheStepsOwnActionAdvancesIt) {
    struct Case {
        const char* name;
        GuideFarm farm;  // holds the guide at the step
        GuideStep step;
        PlayerAction action;
        DraggableItemType kind;
    };
    const std::vector<Case> cases = {
        {"storage before building", Farm(0), GuideStep::OpenBuilder, PlayerAction::StorageOpened, House},
        {"another building bought", With(Farm(0), true, false, false), GuideStep::BuyBed, PlayerAction::BuildingOffered,
         DraggableItemType::AppleTree},
        {"a tree placed", With(Farm(0), false, true, false), GuideStep::PlaceBed, PlayerAction::BuildingPlaced,
         DraggableItemType::AppleTree},
        {"selling before the harvest", Farm(1, 1), GuideStep::Harvest, PlayerAction::Sold, House},
        {"a harvest before the storage", Farm(2, 1, 2), GuideStep::OpenStorage, PlayerAction::Harvested, Bed},
    };
    for (const Case& c : cases) {
        NewcomerGuide guide(c.farm);
        ASSERT_EQ(guide.Step(), c.step) << c.name;
        guide.OnAction(c.action, c.kind);
        // The crop ripening or any wait changes nothing the guide looks at: only the farm's
        // state is read again, as every frame.
        for (int frame = 0; frame < 3; ++frame) guide.Reconcile(c.farm);
        EXPECT_EQ(guide.Step(), c.step) << c.name;
    }
}

TEST(NewcomerGuideTest, AFarmAlreadyFurtherSkipsTheStepsDone) {
    const std::vector<std::pair<GuideFarm, GuideStep>> cases = {
        {With(Farm(0), true, false, false), GuideStep::BuyBed},
        {With(Farm(0), false, true, false), GuideStep::PlaceBed},
        {Farm(2), GuideStep::Plant},
        {Farm(2, 1), GuideStep::Harvest},
        {Farm(0, 0, 4), GuideStep::OpenStorage},
        {With(Farm(1, 1, 4), false, false, true), GuideStep::Sell},
    };
    for (const auto& [farm, step] : cases) EXPECT_EQ(NewcomerGuide(farm).Step(), step) << static_cast<int>(step);

    // Skipping ahead later too: a bed placed while the guide still wants the builder opened (the
    // player went by the edit mode or had a bed offered already).
    NewcomerGuide guide(Farm(0));
    guide.Reconcile(Farm(1));
    EXPECT_EQ(guide.Step(), GuideStep::Plant);
}

TEST(NewcomerGuideTest, AStepWhoseGroundIsGoneGoesBackToWhereTheFarmIs) {
    struct Case {
        const char* name;
        GuideFarm start;
        std::vector<Move> reach;  // actions that bring the guide to the step from the start
        GuideFarm farmNow;
        GuideStep expected;
    };
    const Move open{PlayerAction::BuilderOpened, House, With(Farm(0), true, false, false), GuideStep::BuyBed};
    const Move buy{PlayerAction::BuildingOffered, Bed, With(Farm(0), false, true, false), GuideStep::PlaceBed};
    const std::vector<Case> cases = {
        {"builder closed without a bed", Farm(0), {open}, Farm(0), GuideStep::OpenBuilder},
        {"offered bed put away", Farm(0), {open, buy}, Farm(0), GuideStep::OpenBuilder},
        {"offered bed put away, builder open again", Farm(0), {open, buy}, With(Farm(0), true, false, false),
         GuideStep::BuyBed},
        {"crop lost in a battle", Farm(1, 1), {}, Farm(1), GuideStep::Plant},
        {"storage closed before selling", With(Farm(1, 0, 2), false, false, true), {}, Farm(1, 0, 2),
         GuideStep::OpenStorage},
    };
    for (const Case& c : cases) {
        NewcomerGuide guide(c.start);
        for (const Move& m : c.reach) {
            guide.OnAction(m.action, m.kind);
            guide.Reconcile(m.farmAfter);
            ASSERT_EQ(guide.Step(), m.expected) << c.name;
        }
        guide.Reconcile(c.farmNow);
        EXPECT_EQ(guide.Step(), c.expected) << c.name;
    }
}

TEST(NewcomerGuideTest, ASkippedOrFinishedGuideStaysDone) {
    NewcomerGuide guide(Farm(1, 1));
    guide.Skip();
    guide.Reconcile(Farm(0));
    guide.OnAction(PlayerAction::BuilderOpened, House);
    EXPECT_TRUE(guide.Finished());
}

}  // namespace
