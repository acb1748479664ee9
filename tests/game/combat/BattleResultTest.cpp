// A battle's account: what the house's share took, what a battle pays with the shipped tuning,
// and how the result card writes the losses and the reward in both languages.
#include <gtest/gtest.h>

#include "game/combat/BattleResultRecorder.h"
#include "game/content/CombatTuning.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/RussianStringCollection.h"
#include "game/ui/BattleResultPanelController.h"

namespace {

using oatvale::BattleResult;
using oatvale::BattleResultRecorder;
using Items = std::map<std::string, int>;

// Expected losses hold an item only where its count fell: Corn from 100 to 80 gives 20, Milk
// missing from the second map counts as zero and gives 3, while Wheat from 2 to 4, the new Pear
// and a Corn entry at zero both times give no entry.
TEST(BattleResultTest, TheHouseLostWhatFellBetweenTheStartAndTheEndOfTheBattle) {
    struct Case {
        const char* name;
        Items before, after, lost;
    };
    const Case cases[] = {
        {"nothing taken", {{"Corn", 10}}, {{"Corn", 10}}, {}},
        {"a fifth of each", {{"Corn", 100}, {"Egg", 5}}, {{"Corn", 80}, {"Egg", 4}}, {{"Corn", 20}, {"Egg", 1}}},
        {"an item gone from the map", {{"Milk", 3}}, {}, {{"Milk", 3}}},
        {"a gain is no loss", {{"Wheat", 2}}, {{"Wheat", 4}, {"Pear", 1}}, {}},
        {"an empty entry", {{"Corn", 0}}, {{"Corn", 0}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleResultRecorder::Losses(c.before, c.after), c.lost) << c.name;
}

TEST(BattleResultTest, AWonBattlePaysByTheWaveAndALostOneXPForTheSlimesDefeated) {
    // The expected sums are built from the shipped tuning itself, so rebalancing the figures keeps
    // this test valid as long as the two relations asserted below still hold.
    const oatvale::BattleRewardTuning& t = oatvale::CombatTuning::Reward();
    // With zero coins per slime, the won rows would expect the same 0 coins as the lost ones and
    // could not tell them apart.
    ASSERT_GT(t.coinsPerSlimeWon, 0);
    ASSERT_GT(t.xpPerSlimeWon, t.xpPerSlimeDefeatedLost);
    struct Case {
        bool won;
        int wave, defeated, coins, xp;
    };
    // A lost battle counts the slimes defeated, not the wave: 13 of 21 gives 13 times the lost
    // rate and no coins, and none defeated gives nothing at all.
    const Case cases[] = {
        {true, 6, 6, 6 * t.coinsPerSlimeWon, 6 * t.xpPerSlimeWon},
        {true, 36, 36, 36 * t.coinsPerSlimeWon, 36 * t.xpPerSlimeWon},
        {false, 21, 13, 0, 13 * t.xpPerSlimeDefeatedLost},
        {false, 12, 0, 0, 0},
    };
    for (const Case& c : cases) {
        BattleResult r;
        r.won = c.won;
        r.wave = c.wave;
        r.defeated = c.defeated;
        r.coins = 999;  // stale figures are replaced
        BattleResultRecorder::Reward(r, t);
        EXPECT_EQ(r.coins, c.coins) << c.wave << " " << c.won;
        EXPECT_EQ(r.xp, c.xp) << c.wave << " " << c.won;
    }
}

TEST(BattleResultTest, TheCardNamesEachLostItemAndTheRewardInTheGamesLanguage) {
    BattleResult won;
    won.won = true;
    won.wave = 6;
    won.defeated = 6;
    won.coins = 60;
    won.xp = 30;
    // The Wheat entry at zero must not reach the card: the expected line stops after the egg.
    won.houseLost = {{"Corn", 20}, {"Egg", 1}, {"Wheat", 0}};
    // The flag, the coins and the house's losses keep their defaults here, so the losses line
    // comes out empty and the reward line names XP alone, with no coins part.
    BattleResult lost;
    lost.wave = 21;
    lost.defeated = 4;
    lost.xp = 8;
    const oatvale::EnglishStringCollection en;
    const oatvale::RussianStringCollection ru;
    EXPECT_EQ(oatvale::BattleResultPanelController::LossesLine(won, en), "Corn 20, Egg 1");
    EXPECT_EQ(oatvale::BattleResultPanelController::LossesLine(won, ru), "Кукуруза 20, Яйцо 1");
    EXPECT_EQ(oatvale::BattleResultPanelController::LossesLine(lost, en), "");
    EXPECT_EQ(oatvale::BattleResultPanelController::RewardLine(won, en), "Reward: 60 coins and 30 XP");
    EXPECT_EQ(oatvale::BattleResultPanelController::RewardLine(won, ru), "Награда: 60 монет и 30 опыта");
    EXPECT_EQ(oatvale::BattleResultPanelController::RewardLine(lost, en), "Reward: 8 XP");
    EXPECT_EQ(oatvale::BattleResultPanelController::RewardLine(lost, ru), "Награда: 8 опыта");
}

}  // namespace
