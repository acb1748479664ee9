/*
 * Polls the attackable after each update and switches smoke and obstacle carving to match whether
 * it is dead.
 */
#include "game/combat/BuildingRuins.h"

#include "engine/NavObstacle.h"
#include "engine/SceneObject.h"
#include "game/combat/Attackable.h"

namespace oatvale {

void BuildingRuins::Start() {
    attackable = GetObject()->GetComponent<Attackable>();
    obstacle = GetObject()->GetComponent<engine::NavObstacle>();
}

void BuildingRuins::LateUpdate() {
    const Attackable* a = attackable.Get();
    const bool dead = a && a->IsDead();
    // Acts only on a change of state; a missing attackable counts as alive.
    if (dead == ruined) return;
    ruined = dead;
    if (engine::SceneObject* s = smoke.Get()) s->SetActive(dead);
    if (engine::NavObstacle* o = obstacle.Get()) o->SetCarving(!dead);
}

}  // namespace oatvale
