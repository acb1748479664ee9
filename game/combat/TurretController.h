#pragma once
#include "engine/Ref.h"
#include "game/camera/TouchHelper.h"
#include "game/grid/RecordKeepingController.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

// The placed-building part of a turret: a tap on it shows its range as a ring, a tap elsewhere
// takes the ring away, and smoke rises while it is destroyed. It runs no productions; records a
// save handed it are kept as they were.
class TurretController : public RecordKeepingController {
public:
    static constexpr const char* kSmokeChildName = "Smoke";

    // Scene setting: a flat ring of unit size.
    const engine::Template* attackRadiusQuad = nullptr;

    engine::SceneObject* SpawnedAttackRadiusQuad() const { return spawnedAttackRadiusQuad.Get(); }

    void OnChildUpdate() override;
    void OnDestroyed() override;
    void OnBattleEnd() override;

protected:
    // Turrets answer taps in edit mode too.
    void Start() override;

private:
    float AttackRadius() const;

    engine::Ref<engine::SceneObject> spawnedAttackRadiusQuad;
    engine::Ref<engine::SceneObject> smoke;
    TouchHelper touchHelper;
};

}  // namespace oatvale
