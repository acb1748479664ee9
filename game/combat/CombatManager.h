#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide battle cycle. For now it keeps the countdown to the next battle that the save file
// carries; waves, targets and the battle itself join it with the combat subsystem.
class CombatManager : public FarmBehaviour {
public:
    static constexpr int timeBetweenBattleInSeconds = 43200;

    float TimeTillBattle() const { return timeTillBattle; }
    void LoadTimeTillBattle(float time) { timeTillBattle = time; }
    bool BattleInProgress() const { return battleInProgress; }

private:
    float timeTillBattle = static_cast<float>(timeBetweenBattleInSeconds);
    bool battleInProgress = false;
};

}  // namespace oatvale
