/*
 * Tests the player's coins, experience and levels through the player manager of EconomyTest. Calls
 * go in through the manager's public methods, and results are read back from its totals, the
 * inventory, the ordered effects list and the recorded analytics events. The effects list grows
 * over a whole test, so some tests clear it between steps to check one step alone. Refused
 * operations are also checked for leaving coins and stock as they were.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/game/economy/EconomyFixture.h"

namespace oatvale::testing {
namespace {

using PlayerManagerTest = EconomyTest;
using Params = std::vector<AnalyticsParameter>;

TEST_F(PlayerManagerTest, NewGameStartsAtLevelOneWith1150Coins) {
    EXPECT_EQ(player->CoinsAmount(), 1150);
    EXPECT_EQ(player->XPAmount(), 0);
    // The three numbers are the level, the experience it starts at and the experience at which the
    // next one begins.
    EXPECT_EQ(player->Level(), Level(1, 0, 100));
    EXPECT_EQ(player->DumpState(), (nlohmann::json{{"XPAmount", 0}, {"Level", 1}, {"CoinsAmount", 1150}}));
}

TEST_F(PlayerManagerTest, CrossingALevelSetsOffItsEffectsOnceInOrder) {
    // Stays below the 100 needed for level 2, so only the panel is refreshed; the next 20 make 110
    // and cross it.
    player->UpdateXPAmount(90);
    EXPECT_EQ(effects, std::vector<std::string>{"xp-panel"});
    effects.clear();

    player->UpdateXPAmount(20);
    EXPECT_EQ(player->Level().LevelNumber, 2);
    // The order is part of the check: the level-up listeners run before the experience panel is
    // refreshed.
    EXPECT_EQ(effects, (std::vector<std::string>{"level-up 2", "to-place", "xp-panel"}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, Analytics::EventLevelUp);
    EXPECT_EQ(analytics->events[0].parameters,
              (Params{{Analytics::ParameterCharacter, "Main"}, {Analytics::ParameterLevel, 2}}));
}

TEST_F(PlayerManagerTest, SeveralLevelsAtOnceAreOneLevelUp) {
    ProducibleItem pie;
    // From 0 to 450 passes levels 2 and 3 and lands in level 4, which spans 400 to 700. Only the
    // level reached is announced.
    pie.XPForCollection = 450;
    player->OnProducibleCollected(pie);
    EXPECT_EQ(player->XPAmount(), 450);
    EXPECT_EQ(player->Level(), Level(4, 400, 700));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].parameters[1], (AnalyticsParameter{Analytics::ParameterLevel, 4}));
    EXPECT_EQ(effects, (std::vector<std::string>{"level-up 4", "to-place", "xp-panel"}));
}

TEST_F(PlayerManagerTest, ABattleRewardHoldsTheCelebrationBackAndAnswersTheLevel) {
    // Returns the new level, or 0 when the reward crosses none. Coins go from 1150 to 1160 before
    // the experience is added.
    EXPECT_EQ(player->GrantBattleReward(10, 150), 2);
    EXPECT_EQ(effects, (std::vector<std::string>{"coins-panel 1160", "level-up 2 held", "to-place", "xp-panel"}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].parameters[1], (AnalyticsParameter{Analytics::ParameterLevel, 2}));
    effects.clear();
    // Experience goes from 150 to 160, still level 2. With no coins in the reward the coins panel
    // is not refreshed, so this call adds just the first "xp-panel" below.
    EXPECT_EQ(player->GrantBattleReward(0, 10), 0);
    // An ordinary gain to 260 reaches level 3 and is announced without "held", so the holding back
    // does not outlast the reward.
    player->UpdateXPAmount(100);
    EXPECT_EQ(effects, (std::vector<std::string>{"xp-panel", "level-up 3", "to-place", "xp-panel"}));
}

TEST_F(PlayerManagerTest, LoadingOrGainingXPBeforeTheGameIsLoadedIsNoLevelUp) {
    // The level is still worked out from the experience, 11 at 5000 and 12 at 6000, but no event
    // or level-up effect follows.
    player->gameDataLoaded = false;
    PlayerProgress saved;
    saved.XPAmount = 5000;
    saved.CoinsAmount = 77;
    player->LoadPlayerProgress(saved);
    EXPECT_EQ(player->Level().LevelNumber, 11);
    EXPECT_EQ(player->CoinsAmount(), 77);
    player->UpdateXPAmount(1000);
    EXPECT_EQ(player->Level().LevelNumber, 12);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(effects, std::vector<std::string>{"xp-panel"});  // loading does not tell the HUD
    EXPECT_EQ(*player->SavePlayerProgress(), (PlayerProgress{6000, 77}));
}

TEST_F(PlayerManagerTest, BuyingNeedsMoreCoinsThanTheCost) {
    const ProducibleItem corn = Corn(5, 10);
    // Having exactly the price is not enough: 10 coins cannot buy at 10, while 11 can and leave 1.
    SetCoins(10);
    EXPECT_FALSE(player->BuyItems(corn, 1));
    EXPECT_EQ(player->CoinsAmount(), 10);
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 0);

    SetCoins(11);
    EXPECT_TRUE(player->BuyItems(corn, 1));
    EXPECT_EQ(player->CoinsAmount(), 1);
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 1);
    EXPECT_EQ(effects.back(), "coins-panel 1");
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(PlayerManagerTest, SellingMoreThanHeldIsRefusedAndChangesNothing) {
    const ProducibleItem corn = Corn(4, 8);
    inventory->IncreaseNumberOfItems("Corn", 3);
    try {
        // The stock is checked before anything is changed, so the refusal leaves both coins and
        // corn alone.
        player->SellItems(corn, 4);
        ADD_FAILURE() << "sold more than held";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot sell 4 Corn, as there are only 3 in the inventory");
    }
    EXPECT_EQ(player->CoinsAmount(), 1150);
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 3);

    player->SellItems(corn, 3);
    // Three at the selling price of 4 add 12 to 1150.
    EXPECT_EQ(player->CoinsAmount(), 1162);
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 0);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, Analytics::EventSpendVirtualCurrency);
    EXPECT_EQ(analytics->events[0].parameters, (Params{{Analytics::ParameterItemName, "Corn"},
                                                       {Analytics::ParameterValue, 12},
                                                       {Analytics::ParameterVirtualCurrencyName, "Coins"}}));
}

TEST_F(PlayerManagerTest, ImprovementsArePaidUnlessEarnedByAnAdvertisement) {
    // Earned by an advertisement, so no coins are taken, though the event is still logged.
    player->OnDraggableImproved(DraggableItemType::Bed, 1, true);
    EXPECT_EQ(player->CoinsAmount(), 1150);
    player->OnDraggableImproved(DraggableItemType::Bed, 2, false);
    // The paid improvement to level 2 takes 200 from 1150.
    EXPECT_EQ(player->CoinsAmount(), 950);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "item_improved");
    EXPECT_EQ(analytics->events[0].parameters, (Params{{"item_name_to_level", "Bed - 1"},
                                                       {"item_improved_name", "Bed"},
                                                       {"item_improved_to_level", "1"},
                                                       {"item_improved_from_ad", "True"}}));
    EXPECT_EQ(analytics->events[1].parameters[0], (AnalyticsParameter{"item_name_to_level", "Bed - 2"}));
    EXPECT_EQ(analytics->events[1].parameters[3], (AnalyticsParameter{"item_improved_from_ad", "False"}));
}

TEST_F(PlayerManagerTest, KindsWithoutImprovementsCannotBeImproved) {
    // The kind is refused before coins are taken or an event is logged, as the checks after the
    // loop show.
    for (DraggableItemType type : {DraggableItemType::MainHouse, DraggableItemType::Turret, DraggableItemType::Mill}) {
        try {
            player->OnDraggableImproved(type, 1, false);
            ADD_FAILURE() << ToString(type);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Improvements not allowed for " + ToString(type));
        }
    }
    EXPECT_EQ(player->CoinsAmount(), 1150);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(PlayerManagerTest, ABoughtBuildingCostsThePriceOfItsOwnIndex) {
    // The grid has already counted the new building.
    player->buildingsOfKind = 1;
    player->OnDraggableBought(DraggableItemType::Bed);
    // A count of 1 charges the first bed's price, 40.
    EXPECT_EQ(player->CoinsAmount(), 1110);
    player->buildingsOfKind = 6;
    player->OnDraggableBought(DraggableItemType::Bed);
    // The sixth bed costs 45, so the price depends on how many there are.
    EXPECT_EQ(player->CoinsAmount(), 1065);
    player->buildingsOfKind = 1;
    player->OnDraggableBought(DraggableItemType::MainHouse);
    // The first main house is free.
    EXPECT_EQ(player->CoinsAmount(), 1065);
    EXPECT_EQ(effects.back(), "coins-panel 1065");
}

TEST_F(PlayerManagerTest, CoinsThatWouldOverflowAreRefused) {
    SetCoins(2'147'000'000);
    inventory->IncreaseNumberOfItems("Corn", 1000);
    // The sale is worth 1000000000, which fits an int, but the new total of 3147000000 would pass
    // the limit of 2147483647. The refusal must come before the corn is removed.
    EXPECT_THROW(player->SellItems(Corn(1'000'000, 0), 1000), std::runtime_error);
    EXPECT_EQ(player->CoinsAmount(), 2'147'000'000);
    EXPECT_EQ(inventory->GetNumberOfItems("Corn"), 1000);
}

}  // namespace
}  // namespace oatvale::testing
