#include "game/content/CombatTuning.h"

#include "game/catalogue/BuildingKinds.h"

namespace oatvale {

// The balance, worked out with the player bot over whole months, tapping slimes and not:
// - A slime (36 health) hits for 6 every 1.2 s. Six of them, the wave of levels 1-4, deal 30 a
//   second together: a bed (200) stands about 7 s of the whole wave, the main house (900) 30 s.
// - The player's tap takes 3, so twelve taps bring a slime down, and the throw-back holds its next
//   hit 0.45 s: a newcomer tapping about three times a second keeps the slime in front of the house
//   from hitting and clears the first wave of 6 in some twenty seconds, before it has levelled
//   more than a building or two.
// - Taps alone bring down a slime every four seconds or so: against a wave of 21 that is the whole
//   battle, and a farm without a turret loses the battle and half its buildings. The turret is what
//   holds the bigger waves: a shot of 36 fells a slime, one every 0.5 s, and its reach of 18 units
//   covers the grid from the middle, where the farm puts it, so slimes are shot as they come in
//   rather than only once they stand at the house. It stands 700.
// - Animal farms (320) and generators (420) stand longer than beds and trees (240), being dearer.
// Health goes by a kind's role (BuildingKinds), so a new kind stands as long as its peers.
// Slimes walk 1.6 units a second, so a wave landing 3 units outside the grid reaches the middle
// of the farm (15 units in) in about 11 s: the banner (4.3 s) is long gone by then.
// A won battle pays 10 coins and 5 XP a slime of the wave (60 coins and 30 XP for the first); a
// lost one 2 XP a slime brought down.

int CombatTuning::BattleLength() { return 120; }

float CombatTuning::GridSpawnOffset() { return 3; }

const EnemyTuning& CombatTuning::Slime() {
    static const EnemyTuning slime{36, 6, 1.2f, 0.9f, 1.6f, 0.35f};
    return slime;
}

const TurretTuning& CombatTuning::Turret() {
    static const TurretTuning turret{700, 18, 0.5f, 150, 36, 14};
    return turret;
}

const TapTuning& CombatTuning::Tap() {
    static const TapTuning tap{3, 0.5f, 0.45f, 0.12f, 30};
    return tap;
}

const BattleRewardTuning& CombatTuning::Reward() {
    static const BattleRewardTuning reward{10, 5, 2};
    return reward;
}

float CombatTuning::BuildingHealth(DraggableItemType type) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    if (!kind) return 100;
    switch (kind->role) {
        case BuildingRole::MainHouse: return 900;
        case BuildingRole::Bed: return 200;
        case BuildingRole::Tree: return 240;
        case BuildingRole::AnimalFarm: return 320;
        case BuildingRole::Generator: return 420;
        case BuildingRole::Turret: return Turret().health;
    }
    return 100;
}

}  // namespace oatvale
