#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace oatvale {

// How one battle went, as its result card tells it and the state dump shows it.
struct BattleResult {
    bool won = false;
    int wave = 0;                          // slimes the battle began with
    int defeated = 0;                      // of them, brought down
    int buildingsDestroyed = 0;            // lying in ruins when it ended
    std::map<std::string, int> houseLost;  // item key → units the destroyed house took
    int coins = 0;                         // the reward paid
    int xp = 0;
    int levelReached = 0;                  // the level the reward raised the player to; 0 for none

    nlohmann::json ToJson() const {
        return {{"won", won},     {"wave", wave}, {"defeated", defeated}, {"buildingsDestroyed", buildingsDestroyed},
                {"houseLost", houseLost}, {"coins", coins}, {"xp", xp}};
    }
};

}  // namespace oatvale
