// The goal line's choice on crafted farms, with the shipped allowances: the most pressing thing
// first, nothing in a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/GoalChooser.h"

namespace {

using oatvale::DraggableItemType;
using oatvale::GoalBuilding;
using oatvale::GoalChooser;
using oatvale::GoalFarm;
using oatvale::GoalKind;

// Three hours to the battle is 10800 seconds. What is not set here stays at GoalFarm's defaults,
// which the cases below read as no turret, nothing waiting and no battle.
GoalFarm AtLevel(int level) {
    GoalFarm farm;
    farm.level = level;
    farm.secondsTillBattle = 3 * 3600;
    return farm;
}

// The last member tells whether the building is in view. The two ready buildings are of different
// types, so the type in the goal shows which of them was chosen.
const GoalBuilding kReadyOffScreen{DraggableItemType::ChickenFarm, {30, 0, 4}, false};
const GoalBuilding kReadyOnScreen{DraggableItemType::Bed, {12, 0, 12}, true};
const GoalBuilding kIdleKitchen{DraggableItemType::Kitchen, {8, 0, 20}, true};
const GoalBuilding kEmptyBed{DraggableItemType::Bed, {14, 0, 10}, true};

TEST(GoalChooserTest, ChoosesTheMostPressingThing) {
    struct Case {
        const char* name;
        GoalFarm farm;
        GoalKind kind;
        DraggableItemType building;
    };
    // This farm also has an unseen collection and an idle kitchen waiting, so getting BuildTurret
    // proves that the turret goes ahead of both.
    GoalFarm turretsOpen = AtLevel(5);
    turretsOpen.readyCollections = {kReadyOffScreen};
    turretsOpen.idleGenerators = {kIdleKitchen};
    GoalFarm turretStands = turretsOpen;
    turretStands.turrets = 1;
    // Level 2 is below the turret's level 5, so no turret goal can hide the choice under test.
    GoalFarm onlySeen = AtLevel(2);
    onlySeen.readyCollections = {kReadyOnScreen};
    onlySeen.idleGenerators = {kIdleKitchen};
    GoalFarm seenAndUnseen = AtLevel(2);
    // The one in view stands first in the list, so simply taking the first entry would give Bed
    // and fail.
    seenAndUnseen.readyCollections = {kReadyOnScreen, kReadyOffScreen};
    GoalFarm emptyBed = AtLevel(2);
    emptyBed.emptyBeds = {kEmptyBed};
    GoalFarm idleAndEmpty = emptyBed;
    idleAndEmpty.idleGenerators = {kIdleKitchen};
    // Everything from the turret case is still pending here; only the battle flag differs, so None
    // can come from nothing else.
    GoalFarm inBattle = turretsOpen;
    inBattle.battleInProgress = true;
    const std::vector<Case> cases = {
        {"a new farm: the next unlock", AtLevel(1), GoalKind::NextUnlock, DraggableItemType::CowFarm},
        {"turrets open and none stands", turretsOpen, GoalKind::BuildTurret, DraggableItemType::Turret},
        {"a turret stands: the unseen collection", turretStands, GoalKind::CollectReady, DraggableItemType::ChickenFarm},
        {"a collection in view needs no line: the idle generator", onlySeen, GoalKind::StartGenerator,
         DraggableItemType::Kitchen},
        {"the one out of view of two", seenAndUnseen, GoalKind::CollectReady, DraggableItemType::ChickenFarm},
        {"an empty bed before the unlock", emptyBed, GoalKind::PlantBed, DraggableItemType::Bed},
        {"the idle generator before the empty bed", idleAndEmpty, GoalKind::StartGenerator, DraggableItemType::Kitchen},
        {"nothing in a battle", inBattle, GoalKind::None, DraggableItemType::MainHouse},
    };
    for (const Case& c : cases) {
        const oatvale::Goal goal = GoalChooser::Choose(c.farm);
        // These are EXPECTs, so one wrong row does not keep the later rows from running; the name
        // tells which one failed.
        EXPECT_EQ(goal.kind, c.kind) << c.name;
        EXPECT_EQ(goal.building, c.building) << c.name;
    }
}

TEST(GoalChooserTest, GoalsCarryWhereToGoAndWhen) {
    GoalFarm farm = AtLevel(6);
    farm.secondsTillBattle = 10800;
    const oatvale::Goal turret = GoalChooser::Choose(farm);
    EXPECT_EQ(turret.kind, GoalKind::BuildTurret);
    EXPECT_FLOAT_EQ(turret.seconds, 10800);
    EXPECT_FALSE(turret.target.has_value());  // it is built, not gone to

    farm.turrets = 1;
    farm.idleGenerators = {kIdleKitchen};
    const oatvale::Goal idle = GoalChooser::Choose(farm);
    // An ASSERT, because the next line dereferences the target and must not run on an empty one.
    ASSERT_TRUE(idle.target.has_value());
    EXPECT_EQ(*idle.target, kIdleKitchen.position);
}

TEST(GoalChooserTest, TheNextUnlockFollowsTheShippedAllowances) {
    struct Case {
        int level;
        // Empty means that nothing is left to unlock at that level.
        std::optional<std::pair<DraggableItemType, int>> next;
    };
    // Cow farm, dairy and drinks factories open at 3, the turret at 5; nothing is locked after.
    const std::vector<Case> cases = {
        {1, {{DraggableItemType::CowFarm, 3}}},
        {2, {{DraggableItemType::CowFarm, 3}}},
        {3, {{DraggableItemType::Turret, 5}}},
        {4, {{DraggableItemType::Turret, 5}}},
        {5, std::nullopt},
        {40, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto next = GoalChooser::NextUnlock(c.level);
        // Presence is compared first, and a mismatch ends the test, so both sides hold a value by
        // the time they are dereferenced below.
        ASSERT_EQ(next.has_value(), c.next.has_value()) << c.level;
        if (!next) continue;
        EXPECT_EQ(next->building, c.next->first) << c.level;
        EXPECT_EQ(next->level, c.next->second) << c.level;
    }
}

}  // namespace
