#pragma once
#include "engine/Math.h"
#include "game/core/DraggableItemType.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

// The battle's templates and the fighting parts of the buildings: the slime (the wave's enemy),
// the turret's projectile and range ring, every building's attackable part with its health, the
// obstacle slimes walk round, the smoke and looks of a destroyed building. Values come from
// CombatTuning.
class CombatTemplates {
public:
    static constexpr const char* kSlime = "Slime";
    static constexpr const char* kProjectile = "Projectile";
    static constexpr const char* kAttackRadiusQuad = "AttackRadiusQuad";
    static constexpr const char* kWaveWarning = "WaveWarning";
    // The height at which slimes walk: the slime template's own.
    static constexpr float kSlimeHeight = 0;
    // The slimes' own physics layer, which the turrets search.
    static constexpr int kEnemyLayerNumber = 12;
    static constexpr const char* kEnemyLayer = "Enemy";

    // Templates, the turret's card picture and the "battle" dump section.
    static void Register();
    static const engine::Template& Slime();
    static const engine::Template& WaveWarning();

    // Adds the fighting parts to a building template (after its model and controller).
    static void AddToBuilding(engine::SceneObject& root, DraggableItemType type);
};

}  // namespace oatvale
