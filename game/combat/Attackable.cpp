/*
 * Turns hits into lost health and a single death, and undoes that death when the battle ends.
 * Start records the full health that RestoreHealth caps against and Revive goes back to. The
 * isDead flag keeps later hits from running Die again. An enemy's death is passed to its Enemy
 * part, that of anything else to its ObjectOnGridBase if it has one.
 */
#include "game/combat/Attackable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/combat/Enemy.h"
#include "game/grid/ObjectOnGridBase.h"

namespace oatvale {

void Attackable::Start() {
    if (health == 0) throw std::runtime_error("Health should not be 0");
    baseHealth = health;
}

void Attackable::OnAttacked(float damage) {
    ChildOnAttacked(damage);
    // Health may end below zero: a hit of 30 on 20 leaves -10, and further hits subtract nothing.
    if (health > 0) health -= damage;
    if (health <= 0 && !isDead) Die();
}

void Attackable::Die() {
    engine::Log::Debug(GetObject()->Name() + " died");
    isDead = true;
    if (GetObject()->Tag() == Enemy::kTag) {
        engine::Audio::Play("slimedeath");
        if (Enemy* enemy = GetObject()->GetComponent<Enemy>()) enemy->OnDied();
        return;
    }
    engine::Audio::Play("explosion");
    if (ObjectOnGridBase* building = GetObject()->GetComponent<ObjectOnGridBase>()) building->OnDestroyed();
}

void Attackable::OnBattleEnd() {
    try {
        if (ObjectOnGridBase* building = GetObject()->GetComponent<ObjectOnGridBase>()) building->OnBattleEnd();
    } catch (...) {
        // Revived all the same: a building that stayed dead would be skipped by every battle to come.
        Revive();
        throw;
    }
    Revive();
}

void Attackable::RestoreHealth(float savedHealth) {
    // Until Start has run baseHealth is 0, and capping against it would turn the saved health into
    // a death.
    health = baseHealth > 0 ? std::min(savedHealth, baseHealth) : savedHealth;
    if (health > 0 || isDead) return;
    isDead = true;
    if (ObjectOnGridBase* building = GetObject()->GetComponent<ObjectOnGridBase>()) building->OnDestroyed();
}

void Attackable::Revive() {
    isDead = false;
    health = baseHealth;
}

void Attackable::AddToDump(const engine::SceneObject& building, nlohmann::json& entry) {
    if (const auto* attackable = building.GetComponent<Attackable>()) {
        entry["health"] = attackable->health;
        entry["IsDead"] = attackable->IsDead();
    }
}

}  // namespace oatvale
