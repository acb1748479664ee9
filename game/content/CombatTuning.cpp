#include "game/content/CombatTuning.h"

namespace oatvale {

// The balance, worked out for the first wave (six slimes, level 1 to 4):
// - Six slimes deal 6 x 12 / 1.2 s = 60 damage a second together. The main house (450) falls in
//   under 8 s of that, a bed (60) in one round of hits: with no turret the wave flattens a young
//   farm well inside the 120 s of a battle.
// - A turret deals 16 every 0.5 s = 32 a second, so a slime (36) takes three shots; two turrets
//   by the house clear the six in about 4 s once they are in range (7 units), before the house
//   has lost half its health. A few turrets win, none lose.
// - At level 41 (36 slimes, 360 a second) four turrets still need about 10 s: late waves hurt.
// Slimes walk 1.6 units a second, so a wave landing 3 units outside the grid reaches the middle
// of the farm (15 units in) in about 11 s: the banner (4.3 s) is long gone by then.

int CombatTuning::BattleLength() { return 120; }

float CombatTuning::GridSpawnOffset() { return 3; }

const EnemyTuning& CombatTuning::Slime() {
    static const EnemyTuning slime{36, 12, 1.2f, 0.9f, 1.6f, 0.35f};
    return slime;
}

const TurretTuning& CombatTuning::Turret() {
    static const TurretTuning turret{300, 7, 0.5f, 150, 16, 14};
    return turret;
}

float CombatTuning::BuildingHealth(DraggableItemType type) {
    switch (type) {
        case DraggableItemType::MainHouse: return 450;
        case DraggableItemType::Bed: return 60;
        case DraggableItemType::AppleTree:
        case DraggableItemType::PearTree: return 90;
        case DraggableItemType::ChickenFarm:
        case DraggableItemType::CowFarm:
        case DraggableItemType::PigFarm:
        case DraggableItemType::SheepFarm: return 160;
        case DraggableItemType::DairyFactory:
        case DraggableItemType::FeedGenerator:
        case DraggableItemType::Kitchen:
        case DraggableItemType::Mill:
        case DraggableItemType::DrinksFactory: return 220;
        case DraggableItemType::Turret: return Turret().health;
    }
    return 100;
}

}  // namespace oatvale
