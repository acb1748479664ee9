/*
 * Shows the turret's range as a ring and its defeat as smoke. A single tap on the turret, outside
 * the interface, spawns the ring; a tap that hits anything else, or nothing, removes it. The smoke
 * child goes on in OnDestroyed and off in OnBattleEnd.
 */
#include "game/combat/TurretController.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/combat/TurretAttackable.h"
#include "game/production/ProducibleTouch.h"

namespace oatvale {

void TurretController::Start() {
    smoke = GetObject()->Find(kSmokeChildName);
    ignoreIsInEditMode = false;
}

float TurretController::AttackRadius() const {
    const auto* attackable = GetObject()->GetComponent<TurretAttackable>();
    return attackable ? attackable->attackRadius : 0;
}

void TurretController::OnChildUpdate() {
    if (engine::Input::TouchCount() != 1 || ProducibleTouch::IsPointerOverUIObject()) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!touchHelper.IsTap(touch)) return;
    if (ProducibleTouch::HitObject(touch) == GetObject()) {
        // One ring at a time: tapping the turret again keeps the one already there.
        if (spawnedAttackRadiusQuad || !attackRadiusQuad) return;
        engine::SceneObject* ring = GetObject()->GetScene().Instantiate(*attackRadiusQuad, GetObject());
        // The default radius of 6 gives a ring scaled to 12; a turret without a TurretAttackable
        // gets 0.
        const float diameter = 2 * AttackRadius();
        engine::Transform& t = ring->GetTransform();
        t.SetLocalScale({diameter, diameter, t.LocalScale().z});
        spawnedAttackRadiusQuad = ring;
        return;
    }
    if (engine::SceneObject* ring = spawnedAttackRadiusQuad.Get()) {
        engine::Destroy(ring);
        spawnedAttackRadiusQuad.Reset();
    }
}

void TurretController::OnDestroyed() {
    if (engine::SceneObject* s = smoke.Get()) s->SetActive(true);
}

void TurretController::OnBattleEnd() {
    if (engine::SceneObject* s = smoke.Get()) s->SetActive(false);
}

}  // namespace oatvale
