/*
 * Checks three sets of static rule lookups against tables of expected values: levels from XP, how
 * many buildings a level allows and what they cost, and what improvements save and cost. The
 * lookups keep no state here, so each case is a plain call with its inputs. The cases sit mostly
 * on the edges of ranges and steps, where an off-by-one would show. Bad input differs by table:
 * the allowance lookups throw runtime_error, the improvement lookups out_of_range, and the level
 * lookup still returns a level.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/catalogue/LevelHelper.h"
#include "game/catalogue/PlaceableItemsAllowance.h"

namespace oatvale {
namespace {

using D = DraggableItemType;

TEST(LevelHelperTest, XPFallsIntoTheLevelWhoseRangeHoldsIt) {
    struct Case {
        int xp, level, starts, next;
    };
    // A range includes its start but not its end: 99 XP is level 1 and 100 is level 2. From level
    // 2 on, the rows have a width of 100 times (level - 1), so level 6 runs from 1100 to 1600 and
    // level 41 from 78100 to 82100.
    const Case cases[] = {{0, 1, 0, 100},         {99, 1, 0, 100},        {100, 2, 100, 200},   {199, 2, 100, 200},
                          {200, 3, 200, 400},     {399, 3, 200, 400},     {400, 4, 400, 700},   {1100, 6, 1100, 1600},
                          {4599, 10, 3700, 4600}, {9200, 15, 9200, 10600}, {19100, 21, 19100, 21100},
                          {43599, 30, 40700, 43600}, {78100, 41, 78100, 82100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("xp " + std::to_string(c.xp));
        EXPECT_EQ(LevelHelper::GetLevelFromXP(c.xp, std::nullopt), Level(c.level, c.starts, c.next));
    }
}

TEST(LevelHelperTest, CurrentLevelIsKeptWhileItHoldsTheXPAndLeftWhenItDoesNot) {
    const Level three(3, 200, 400);
    // 250 lies within 200 to 400, so the level passed in comes back unchanged.
    EXPECT_EQ(LevelHelper::GetLevelFromXP(250, three), three);
    // Going down (a clock or save going back) climbs again from level 1.
    EXPECT_EQ(LevelHelper::GetLevelFromXP(150, three).LevelNumber, 2);
    // 450 is past the end of level 3, so the level moves on to the one that starts at 400.
    EXPECT_EQ(LevelHelper::GetLevelFromXP(450, three).LevelNumber, 4);
}

TEST(LevelHelperTest, XPOutsideTheClimbStillGivesALevel) {
    // Negative XP lies below level 1; it must not climb forever.
    EXPECT_EQ(LevelHelper::GetLevelFromXP(-5, std::nullopt).LevelNumber, 1);
    // Guards the climb against integer overflow. By the pattern of the rows above, INT_MAX falls
    // into level 6555, which starts at 2147418200, and the next level would start at 2148073600,
    // more than an int can hold.
    const Level top = LevelHelper::GetLevelFromXP(INT_MAX, std::nullopt);
    EXPECT_LE(top.StartsFromXP, INT_MAX);
    EXPECT_GT(top.LevelNumber, 6000);
    EXPECT_EQ(LevelHelper::GetLevelFromXP(INT_MAX - 1, std::nullopt), top);
}

TEST(PlaceableItemsAllowanceTest, MaxNumberGrowsStepByStep) {
    struct Case {
        D type;
        int level, expected;
    };
    // The allowance stays flat between steps: beds remain at 9 from level 4 to 7 and reach 10 at
    // level 8. Below a kind's first step it is 0, as for CowFarm at level 2, and past the last
    // step it keeps its final value.
    const Case cases[] = {{D::Bed, 1, 5},       {D::Bed, 2, 6},        {D::Bed, 4, 9},       {D::Bed, 7, 9},
                          {D::Bed, 8, 10},      {D::Bed, 41, 16},      {D::Bed, 0, 0},       {D::CowFarm, 2, 0},
                          {D::CowFarm, 3, 1},   {D::Turret, 4, 0},     {D::Turret, 5, 1},    {D::PearTree, 30, 8},
                          {D::MainHouse, 1, 1}, {D::MainHouse, 99, 1}, {D::Kitchen, 20, 3},  {D::FeedGenerator, 41, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " at level " + std::to_string(c.level));
        EXPECT_EQ(PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(c.type, c.level), c.expected);
    }
}

TEST(PlaceableItemsAllowanceTest, LevelOneAllowsTenBuildingsThatTheStartingCoinsPayFor) {
    // MainHouse is left out on purpose of the count, since its allowance of 1 at level 1 would
    // make the total 11.
    const D buildable[] = {D::Bed,          D::AppleTree, D::PearTree,      D::ChickenFarm, D::CowFarm,
                           D::DairyFactory, D::FeedGenerator, D::Kitchen, D::DrinksFactory, D::Turret};
    int count = 0, price = 0;
    for (D type : buildable) {
        const int n = PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(type, 1);
        count += n;
        // The second argument is the number already owned, so this adds up the price of buying the
        // buildings one after another. The five beds come to 5 * 40 = 200 of the 1150.
        for (int i = 0; i < n; ++i) price += PlaceableItemsAllowance::GetCost(type, i);
    }
    EXPECT_EQ(count, 10);
    EXPECT_EQ(price, 1150);
}

TEST(PlaceableItemsAllowanceTest, CostIsThePriceOfTheStepThatAddsTheBuilding) {
    struct Case {
        D type;
        int owned, expected;
    };
    // The price depends on how many are owned, not on the level. With 0 to 4 beds the next costs
    // 40, the price of the first step; the sixth costs 45. The eighth and ninth share 55, and
    // owning 20, more than the 16 allowed, still gives the last price of 150.
    const Case cases[] = {{D::Bed, 0, 40},       {D::Bed, 4, 40},          {D::Bed, 5, 45},      {D::Bed, 6, 50},
                          {D::Bed, 7, 55},       {D::Bed, 8, 55},          {D::Bed, 9, 85},      {D::Bed, 15, 150},
                          {D::Bed, 20, 150},     {D::MainHouse, 0, 0},     {D::Turret, 0, 3200}, {D::Turret, 3, 10000},
                          {D::ChickenFarm, 1, 3000}, {D::DrinksFactory, 7, 2200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " owning " + std::to_string(c.owned));
        EXPECT_EQ(PlaceableItemsAllowance::GetCost(c.type, c.owned), c.expected);
    }
}

TEST(PlaceableItemsAllowanceTest, NextLevelWithMoreBuildings) {
    // Level 4 allows 9 beds and level 8 is the first to allow more, so the levels with an
    // unchanged number are skipped. A result of 0 means that no later level adds any.
    EXPECT_EQ(PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(D::Bed, 4), 8);
    EXPECT_EQ(PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(D::Bed, 40), 41);
    EXPECT_EQ(PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(D::Bed, 41), 0);
    EXPECT_EQ(PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(D::Kitchen, 25), 0);
    EXPECT_EQ(PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(D::CowFarm, 1), 3);
}

TEST(PlaceableItemsAllowanceTest, KindsThatAreNeverBuiltAreRejected) {
    for (D type : {D::PigFarm, D::SheepFarm, D::Mill, static_cast<D>(99)}) {
        const std::string expected = "Incorrect draggable type passed => " + ToString(type);
        // The plus sign turns each lambda into a plain function pointer. Without it the three
        // would have different types and could not share one list.
        for (auto call : {+[](D t) { return PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(t, 10); },
                          +[](D t) { return PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(t, 10); },
                          +[](D t) { return PlaceableItemsAllowance::GetCost(t, 0); }}) {
            try {
                call(type);
                ADD_FAILURE() << "no error for " << ToString(type);
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), expected);
            }
        }
    }
}

TEST(DraggableImprovementsLookupTest, OnlyProducingBuildingsCanBeImproved) {
    // Walks the enum by number, so a kind placed inside this range is expected to allow
    // improvements unless it is named below.
    for (int i = 0; i <= 13; ++i) {
        const auto type = static_cast<D>(i);
        const bool expected = type != D::MainHouse && type != D::PigFarm && type != D::SheepFarm && type != D::Mill &&
                              type != D::Turret;
        EXPECT_EQ(DraggableImprovementsLookup::AreImprovementsAllowed(type), expected) << ToString(type);
    }
    // A value outside the enum gives false here instead of an exception.
    EXPECT_FALSE(DraggableImprovementsLookup::AreImprovementsAllowed(static_cast<D>(-1)));
}

TEST(DraggableImprovementsLookupTest, ReductionsAccumulateOverLevels) {
    struct Case {
        D type;
        int level, expected;
    };
    // Each expected value is the sum of the reductions up to that level: CowFarm has 5 at level 1
    // and 8 at level 2, so level 2 itself adds 3. Level 0 gives 0 even for Turret, which has no
    // improvements, whereas Mill at level 1 throws in the last test.
    const Case cases[] = {{D::Kitchen, 0, 0},     {D::Kitchen, 1, 10},  {D::Kitchen, 3, 20},   {D::Bed, 5, 30},
                          {D::AppleTree, 2, 15},  {D::CowFarm, 1, 5},   {D::CowFarm, 2, 8},    {D::CowFarm, 5, 15},
                          {D::ChickenFarm, 4, 13}, {D::Turret, 0, 0}, {D::DrinksFactory, 4, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " level " + std::to_string(c.level));
        EXPECT_EQ(DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(c.type, c.level), c.expected);
    }
    // This is the share of level 4 alone. With the accumulated 13 from the table, levels 1 to 3
    // make up 11.
    EXPECT_EQ(DraggableImprovementsLookup::GetPercentageToReduceTimeOnLevel(D::ChickenFarm, 4), 2);
}

TEST(DraggableImprovementsLookupTest, PricesPerKindAndLevel) {
    struct Case {
        D type;
        int level, expected;
    };
    const Case cases[] = {{D::Bed, 1, 100},        {D::Bed, 5, 350},         {D::PearTree, 3, 260},
                          {D::ChickenFarm, 5, 460}, {D::FeedGenerator, 2, 320}, {D::DairyFactory, 4, 460}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " level " + std::to_string(c.level));
        EXPECT_EQ(DraggableImprovementsLookup::GetPriceToImproveToLevel(c.type, c.level), c.expected);
    }
}

TEST(DraggableImprovementsLookupTest, KindsWithoutImprovementsAndLevelsOutsideOneToFiveFail) {
    try {
        DraggableImprovementsLookup::GetPriceToImproveToLevel(D::Turret, 1);
        ADD_FAILURE() << "Turret has no improvements";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("draggableItemType"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Turret"), std::string::npos) << e.what();
    }
    EXPECT_THROW(DraggableImprovementsLookup::GetPercentageToReduceTimeOnLevel(D::MainHouse, 1), std::out_of_range);
    EXPECT_THROW(DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(D::Mill, 1), std::out_of_range);
    EXPECT_THROW(DraggableImprovementsLookup::GetPriceToImproveToLevel(D::Bed, 6), std::out_of_range);
    // Level 0 is refused as a target to pay for, although the accumulated reduction accepts it and
    // returns 0.
    EXPECT_THROW(DraggableImprovementsLookup::GetPriceToImproveToLevel(D::Bed, 0), std::out_of_range);
    EXPECT_THROW(DraggableImprovementsLookup::GetPercentageToReduceTimeOnLevel(D::Kitchen, 6), std::out_of_range);
    EXPECT_THROW(DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(D::Kitchen, 6), std::out_of_range);
}

}  // namespace
}  // namespace oatvale
