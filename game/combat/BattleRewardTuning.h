#pragma once

namespace oatvale {

// What a battle pays: a won one, per slime of the wave; a lost one, XP per slime defeated.
struct BattleRewardTuning {
    int coinsPerSlimeWon;
    int xpPerSlimeWon;
    int xpPerSlimeDefeatedLost;
};

}  // namespace oatvale
