#pragma once
#include <algorithm>

#include "engine/Ref.h"
#include "game/combat/Attackable.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace oatvale {

// An attackable that walks to its target with a navigation agent, stops once it is within reach
// and hits it at a fixed interval. With no target, or a dead one, it asks the battle cycle for the
// closest living station. Its scene object carries the tag "Enemy".
class Enemy : public Attackable {
public:
    static constexpr const char* kTag = "Enemy";
    static const int AttackTriggerName;  // trigger "Attack"
    static const int IsWalingBoolName;   // bool "IsWalking"

    // Scene values.
    float damage = 10;            // one hit; must not be 0
    float timeBetweenHits = 1;    // seconds
    float maxDistanceToAttack = 1;  // to the nearest point of the target's bounds

    Attackable* Target() const { return target.Get(); }
    // Stores the target and, when there is one, walks to where it stands now (a target that moves
    // later is not followed).
    void SetTarget(Attackable* value);
    bool IsAttacking() const { return isAttacking; }
    float TimeSinceLastHit() const { return timeSinceLastHit; }
    // Knocked back: the next hit waits these seconds on top of the usual interval.
    void HoldOff(float seconds) { timeSinceLastHit = std::min(timeSinceLastHit, -seconds); }

    // Reports the death to the battle cycle and removes the enemy.
    void OnDied();

protected:
    // Runs first in every frame tick.
    virtual void ChildOnUpdate() = 0;

    // The target is handed over at spawn, before the first tick, so the components are found here.
    void Awake() override;
    // Takes the place of the attackable's: "Damage should not be 0" for a configuration fault.
    void Start() override;
    void Update() override;

private:
    bool CanAttack() const;
    void Hit();

    float timeSinceLastHit = 0;
    engine::Ref<engine::Animator> animationComponent;
    engine::Ref<Attackable> target;
    engine::Ref<engine::NavAgent> navigationAgent;
    bool isAttacking = false;
};

}  // namespace oatvale
