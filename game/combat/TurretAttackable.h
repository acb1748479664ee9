#pragma once
#include "engine/LayerMask.h"
#include "engine/Ref.h"
#include "game/combat/Attackable.h"

namespace engine {
class Animator;
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

// The fighting part of a turret. During a battle it turns its head while idle, picks the nearest
// enemy within its radius, faces it and fires a projectile every coolDownTime seconds. Enemies can
// hit it like any building; dead, it does nothing until the battle's end revives it.
class TurretAttackable : public Attackable {
public:
    static const int FireTriggerName;  // trigger "Fire"

    // Scene values.
    float attackRadius = 6;
    engine::Ref<engine::SceneObject> turretHead;
    const engine::Template* muzzleFireEffect = nullptr;
    float coolDownTime = 1;
    float rotationSpeed = 100;
    engine::Ref<engine::SceneObject> muzzleMain;
    const engine::Template* bullet = nullptr;
    float damage = 10;
    // The layers searched for enemies; the tag still decides what an enemy is. Narrowing it to the
    // enemies' own layer spares the search every other volume on the farm.
    int enemyLayerMask = engine::LayerMask::kEverything;

    Attackable* Target() const { return target.Get(); }
    float Timer() const { return timer; }
    int RotationDirection() const { return rotationDirection; }

protected:
    void ChildOnAttacked(float damage) override;
    void Start() override;
    void Update() override;

private:
    void FaceTarget(const Attackable& t);
    void SearchTarget();
    void Shoot();

    engine::Ref<engine::Animator> animationComponent;
    float timer = 0;
    engine::Ref<Attackable> target;
    int rotationDirection = 1;
};

}  // namespace oatvale
