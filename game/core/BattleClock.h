#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// What the folders below combat read of the battle cycle. CombatManager (game/combat) is the one
// implementation; FarmBehaviour caches the combat manager as this.
class BattleClock : public FarmBehaviour {
public:
    static constexpr const char* kManagerName = "CombatManager";

    virtual bool BattleInProgress() const = 0;
    virtual float TimeTillBattle() const = 0;
};

}  // namespace oatvale
