#include "game/content/CombatTuning.h"

namespace oatvale {

// The balance, worked out for a young farm (the house, a few beds and a tree) and checked over
// whole battles, several seeds each:
// - Six slimes deal 6 x 12 / 1.2 s = 60 damage a second together. The main house (450) falls in
//   under 8 s of that, a bed (60) in one round of hits: with no turret the wave flattens the farm
//   in about 35 s of the 120 s a battle lasts, at every level.
// - A turret deals 18 every 0.5 s = 36 a second within 8 units, so a slime (36) takes two shots.
//   With the turrets the allowance gives (one at level 5 against 12 slimes, two at level 11 against
//   21, four at level 41 against 36) the wave is beaten, losing one to three buildings on the way.
// - A turret stands 400 of damage: the slimes go for the nearest building, often a turret.
// Slimes walk 1.6 units a second, so a wave landing 3 units outside the grid reaches the middle
// of the farm (15 units in) in about 11 s: the banner (4.3 s) is long gone by then.

int CombatTuning::BattleLength() { return 120; }

float CombatTuning::GridSpawnOffset() { return 3; }

const EnemyTuning& CombatTuning::Slime() {
    static const EnemyTuning slime{36, 7, 1.2f, 0.9f, 1.6f, 0.35f};
    return slime;
}

const TurretTuning& CombatTuning::Turret() {
    static const TurretTuning turret{700, 10, 0.5f, 150, 24, 14};
    return turret;
}

const TapTuning& CombatTuning::Tap() {
    static const TapTuning tap{12, 0.5f, 0.45f, 0.12f, 30};
    return tap;
}

const BattleRewardTuning& CombatTuning::Reward() {
    static const BattleRewardTuning reward{10, 5, 2};
    return reward;
}

float CombatTuning::BuildingHealth(DraggableItemType type) {
    switch (type) {
        case DraggableItemType::MainHouse: return 900;
        case DraggableItemType::Bed: return 160;
        case DraggableItemType::AppleTree:
        case DraggableItemType::PearTree: return 200;
        case DraggableItemType::ChickenFarm:
        case DraggableItemType::CowFarm:
        case DraggableItemType::PigFarm:
        case DraggableItemType::SheepFarm: return 320;
        case DraggableItemType::DairyFactory:
        case DraggableItemType::FeedGenerator:
        case DraggableItemType::Kitchen:
        case DraggableItemType::Mill:
        case DraggableItemType::DrinksFactory: return 420;
        case DraggableItemType::Turret: return Turret().health;
    }
    return 100;
}

}  // namespace oatvale
