/*
 * Runs one enemy's chase and attack: each tick replaces a missing or dead target, then hits if
 * CanAttack lets it. SetTarget and Update share the walking state: SetTarget switches the
 * navigation agent and the walk animation on, the first hit switches them off, and only a new
 * target switches them on again. Awake must have found the components before SetTarget runs, or
 * the enemy gets no destination.
 */
#include "game/combat/Enemy.h"

#include <stdexcept>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/NavAgent.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/combat/CombatManager.h"

namespace oatvale {

const int Enemy::AttackTriggerName = engine::Animator::StringToHash("Attack");
const int Enemy::IsWalingBoolName = engine::Animator::StringToHash("IsWalking");

namespace {
// The target's collision volume; what it draws only when it has none.
std::optional<engine::Bounds> TargetBounds(const Attackable& target) {
    if (const auto* collider = target.GetObject()->GetComponent<engine::Collider>()) return collider->Bounds_();
    return target.GetObject()->WorldBounds();
}
}  // namespace

void Enemy::Awake() {
    animationComponent = GetObject()->GetComponent<engine::Animator>();
    navigationAgent = GetObject()->GetComponent<engine::NavAgent>();
}

void Enemy::Start() {
    if (damage == 0) throw std::runtime_error("Damage should not be 0");
}

void Enemy::SetTarget(Attackable* value) {
    target = value;
    if (!value) return;
    if (engine::NavAgent* agent = navigationAgent.Get()) {
        agent->SetEnabled(true);
        agent->SetDestination(value->GetTransform().Position());
    }
    if (engine::Animator* animator = animationComponent.Get()) animator->SetBool(IsWalingBoolName, true);
    isAttacking = false;
}

void Enemy::Update() {
    ChildOnUpdate();
    // With every station dead this call ends the battle and yields none, as it does between
    // battles; SetTarget then only clears the target and CanAttack fails.
    if (!target || target->IsDead()) SetTarget(GetCombatManager().GetClosestAttackableStation(GetTransform().Position()));
    timeSinceLastHit += engine::Time::DeltaTime();
    if (!CanAttack()) return;
    if (!isAttacking) {
        isAttacking = true;
        if (engine::NavAgent* agent = navigationAgent.Get()) agent->SetEnabled(false);
        if (engine::Animator* animator = animationComponent.Get()) animator->SetBool(IsWalingBoolName, false);
    }
    Hit();
}

bool Enemy::CanAttack() const {
    const Attackable* t = target.Get();
    if (!t) return false;
    const std::optional<engine::Bounds> bounds = TargetBounds(*t);
    if (!bounds) return false;
    const engine::vec3 position = GetTransform().Position();
    // Reach is measured to the nearest point of the bounds, so a large building can be hit from
    // its edge. At the default 1 second, a timer of exactly 1 still waits.
    if (timeSinceLastHit > timeBetweenHits &&
        glm::length(bounds->ClosestPoint(position) - position) <= maxDistanceToAttack)
        return true;
    // Inside the target: hits come every frame.
    return bounds->Contains({position.x, t->GetTransform().Position().y, position.z});
}

void Enemy::Hit() {
    Attackable* t = target.Get();
    if (!t || t->IsDead()) return;
    if (engine::Animator* animator = animationComponent.Get()) animator->SetTrigger(AttackTriggerName);
    t->OnAttacked(damage);
    timeSinceLastHit = 0;
}

void Enemy::OnDied() {
    // Reported first: the manager takes this enemy off its wave before it may end the battle, so
    // EndBattle destroys only the others.
    GetCombatManager().OnEnemyDied(GetObject());
    GetObject()->GetScene().Destroy(GetObject());
}

}  // namespace oatvale
