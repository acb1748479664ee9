/*
 * Works out what a battle cost and paid by comparing the farm at its start with the farm at its
 * end. OnBattleStarted keeps the inventory, and OnBattleEnded measures against it, counts dead
 * stations and grants the reward through the PlayerManager. It must run before the stations are
 * revived, or none would count as destroyed.
 */
#include "game/combat/BattleResultRecorder.h"

#include <algorithm>

#include "game/combat/Attackable.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"

namespace oatvale {

void BattleResultRecorder::OnBattleStarted() {
    inventoryAtStart = GetInventoryManager().GetInventory();
    started = true;
}

std::map<std::string, int> BattleResultRecorder::Losses(const std::map<std::string, int>& before,
                                                        const std::map<std::string, int>& after) {
    std::map<std::string, int> lost;
    for (const auto& [key, count] : before) {
        const auto it = after.find(key);
        // An item with no entry afterwards counts as 0: 5 before and none after is a loss of 5,
        // while a rise from 5 to 7 is left out.
        const int now = it == after.end() ? 0 : it->second;
        if (now < count) lost[key] = count - now;
    }
    return lost;
}

void BattleResultRecorder::Reward(BattleResult& result, const BattleRewardTuning& tuning) {
    if (result.won) {
        result.coins = tuning.coinsPerSlimeWon * result.wave;
        result.xp = tuning.xpPerSlimeWon * result.wave;
    } else {
        result.coins = 0;
        result.xp = tuning.xpPerSlimeDefeatedLost * result.defeated;
    }
}

const BattleResult& BattleResultRecorder::OnBattleEnded(int wave, int slimesLeft,
                                                        const std::vector<engine::Ref<Attackable>>& stations) {
    BattleResult result;
    // The wave is never taken as smaller than what is left of it. A wave of 6 with 2 left gives 4
    // defeated and no win; a wave of 0 is not won either.
    result.wave = std::max(wave, slimesLeft);
    result.defeated = std::max(0, result.wave - slimesLeft);
    result.won = slimesLeft == 0 && result.wave > 0;
    for (const auto& station : stations)
        if (const Attackable* a = station.Get(); a && a->IsDead()) ++result.buildingsDestroyed;
    if (started) result.houseLost = Losses(inventoryAtStart, GetInventoryManager().GetInventory());
    Reward(result, rewardTuning);
    result.levelReached = GetPlayerManager().GrantBattleReward(result.coins, result.xp);
    started = false;
    inventoryAtStart.clear();
    last = result;
    return *last;
}

}  // namespace oatvale
