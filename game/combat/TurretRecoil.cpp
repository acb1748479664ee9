/*
 * Places the head afresh each frame from the local position taken in Start, so offsets never pile
 * up. A missing head or animator leaves it alone.
 */
#include "game/combat/TurretRecoil.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/combat/TurretAttackable.h"

namespace oatvale {

void TurretRecoil::Start() {
    animator = GetObject()->GetComponent<engine::Animator>();
    if (engine::SceneObject* h = head.Get()) rest = h->GetTransform().LocalPosition();
}

void TurretRecoil::LateUpdate() {
    engine::SceneObject* h = head.Get();
    engine::Animator* a = animator.Get();
    if (!h || !a) return;
    if (a->ConsumeTrigger(TurretAttackable::FireTriggerName)) since = 0;
    else since += engine::Time::DeltaTime();
    // With the default values, 0.125 s after a shot back is 0.18 * 0.5 = 0.09. The max holds it at
    // 0 once recovery is over.
    const float back = kick * std::max(0.0f, 1 - since / recoverSeconds);
    // Back along the barrel, whichever way the head faces now.
    const engine::vec3 barrel = h->GetTransform().LocalRotation() * engine::axis::Forward;
    h->GetTransform().SetLocalPosition(rest - barrel * back);
}

}  // namespace oatvale
