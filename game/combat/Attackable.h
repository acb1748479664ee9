#pragma once
#include <nlohmann/json.hpp>

#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Everything that can be hit in a battle: buildings, turrets, fences and the enemies themselves.
// Hits take health away; the first one that leaves it at or below zero kills the object, once. A
// dead building is told through its ObjectOnGridBase and stays on the grid until the battle ends,
// when it is revived with the health it started with.
class Attackable : public FarmBehaviour {
public:
    // Scene value: the starting (and full) health; must not be 0.
    float health = 100;

    bool IsDead() const { return isDead; }
    float BaseHealth() const { return baseHealth; }

    // One hit: the hook first, then the damage while any health is left, then death once.
    void OnAttacked(float damage);
    // Battle end: the building is told, then health comes back to the recorded full health.
    void OnBattleEnd();
    // A battle taken up from the save: the health it had (never above full). At or below 0 the
    // object is dead again and its building is told, without the sound of a fall.
    void RestoreHealth(float savedHealth);

    // The "health" and "IsDead" of the building's attackable part, if it has one, in its entry of
    // the "buildings" dump (GridManager::DumpBuildings).
    static void AddToDump(const engine::SceneObject& building, nlohmann::json& entry);

protected:
    // Runs before the damage of each hit is applied, also on a dead object.
    virtual void ChildOnAttacked(float damage) = 0;
    // Records the full health; "Health should not be 0" for a configuration fault.
    void Start() override;

    float baseHealth = 0;

private:
    void Die();
    void Revive();

    bool isDead = false;
};

}  // namespace oatvale
