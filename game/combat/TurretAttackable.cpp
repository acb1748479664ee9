/*
 * Runs a turret's fight from Update: with a target it turns the head to it and drops it once out
 * of range, without one it swings the head and searches. The cooldown timer runs in both states,
 * and Shoot hands the current target and the damage to a new projectile.
 */
#include "game/combat/TurretAttackable.h"

#include "engine/audio/Audio.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/combat/CombatManager.h"
#include "game/combat/Enemy.h"
#include "game/combat/ProjectileController.h"

namespace oatvale {

const int TurretAttackable::FireTriggerName = engine::Animator::StringToHash("Fire");

void TurretAttackable::ChildOnAttacked(float /*damage*/) { engine::Log::Debug("Turret attacked"); }

void TurretAttackable::Start() {
    Attackable::Start();
    if (GetObject()->ChildCount() > 0) animationComponent = GetObject()->Child(0)->GetComponent<engine::Animator>();
    rotationDirection = engine::Random::Range(0, 2) == 0 ? -1 : 1;
}

void TurretAttackable::Update() {
    if (IsDead()) return;
    const float dt = engine::Time::DeltaTime();
    if (Attackable* t = target.Get()) {
        FaceTarget(*t);
        // The distance includes height. A target dropped here also holds back this update's shot,
        // and the search resumes on the next one.
        if (glm::length(t->GetTransform().Position() - GetTransform().Position()) > attackRadius) target.Reset();
    } else {
        if (engine::SceneObject* head = turretHead.Get()) {
            engine::Transform& h = head->GetTransform();
            // At the default speed of 100 this is 20 degrees a second, a full turn in 18 seconds.
            const float degrees = dt * 0.2f * rotationSpeed * static_cast<float>(rotationDirection);
            h.SetRotation(h.Rotation() * glm::angleAxis(glm::radians(degrees), engine::axis::Up));
        }
        SearchTarget();
    }
    // Time without a target counts too, so a turret that has waited out its cooldown can fire as
    // soon as it finds one.
    timer += dt;
    if (timer >= coolDownTime && target) {
        timer = 0;
        if (engine::Animator* animator = animationComponent.Get()) animator->SetTrigger(FireTriggerName);
        Shoot();
    }
}

void TurretAttackable::FaceTarget(const Attackable& t) {
    engine::SceneObject* head = turretHead.Get();
    if (!head) return;
    engine::vec3 to = t.GetTransform().Position() - head->GetTransform().Position();
    // Levelled so that the head turns without tilting. A target straight above or below leaves no
    // direction to normalize, and the head stays as it is.
    to.y = 0;
    if (glm::length(to) < 1e-5f) return;
    head->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(to), engine::axis::Up));
}

void TurretAttackable::SearchTarget() {
    if (IsDead() || !GetCombatManager().BattleInProgress()) return;
    const engine::vec3 position = GetTransform().Position();
    engine::SceneObject* nearest = nullptr;
    float nearestDistance = 0;
    // Only the enemies near it are tested, through the grid; the answer is the full search's.
    auto& grid = GetCombatManager().EnemyGrid();
    for (engine::Collider* c : grid.Overlapping(GetObject()->GetScene(), position, attackRadius, enemyLayerMask)) {
        engine::SceneObject* object = c->GetObject();
        const float distance = glm::length(object->GetTransform().Position() - position);
        // Later finds win ties.
        if (!nearest || distance <= nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    // With nothing in range the target stays empty, and Update searches again next time.
    if (nearest) target = nearest->GetComponent<Attackable>();
}

// Without a muzzle the shot leaves from the turret's own place and heading. Sound and flash come
// before the bullet check, so they don't depend on a bullet being set.
void TurretAttackable::Shoot() {
    engine::SceneObject* muzzle = muzzleMain.Get();
    const engine::Transform& from = muzzle ? muzzle->GetTransform() : GetTransform();
    engine::Scene& scene = GetObject()->GetScene();
    engine::Audio::Play("shot");
    if (muzzleFireEffect) scene.Instantiate(*muzzleFireEffect, from.Position(), from.Rotation());
    if (!bullet) return;
    engine::SceneObject* shot = scene.Instantiate(*bullet, from.Position(), from.Rotation());
    if (auto* projectile = shot->GetComponent<ProjectileController>()) {
        projectile->Target = target;
        projectile->Damage = damage;
    }
}

}  // namespace oatvale
