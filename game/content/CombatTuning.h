#pragma once
#include "game/combat/BattleRewardTuning.h"
#include "game/combat/TapTuning.h"
#include "game/core/DraggableItemType.h"

namespace oatvale {

// The fighting numbers of the farm, in one place: the slime, the turret and the health of every
// building. The reasoning behind them is written beside the values.
struct EnemyTuning {
    float health;
    float damage;
    float timeBetweenHits;      // seconds
    float maxDistanceToAttack;  // world units from the target's box
    float speed;                // world units per second
    float radius;               // how much room a slime takes in the crowd
};

struct TurretTuning {
    float health;
    float attackRadius;
    float coolDownTime;  // seconds between shots
    float rotationSpeed;  // idle turning, in units of 0.2 degrees per second
    float damage;         // per projectile
    float projectileSpeed;
};


class CombatTuning {
public:
    // Seconds a battle lasts at most.
    static int BattleLength();
    // How far outside the grid a wave lands, and how wide it scatters.
    static float GridSpawnOffset();
    static const EnemyTuning& Slime();
    static const TurretTuning& Turret();
    static const TapTuning& Tap();
    static const BattleRewardTuning& Reward();
    // Starting (and full) health of a building kind's attackable part, by the kind's role.
    static float BuildingHealth(DraggableItemType type);
};

}  // namespace oatvale
