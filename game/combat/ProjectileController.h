#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Template;
}

namespace oatvale {

class Attackable;

// A turret's shot: flies straight at its target at constant speed, following it, and explodes
// when its trigger meets the target (applying the damage) or when the target is gone. Anything
// else it touches on the way is passed through.
class ProjectileController : public engine::Component {
public:
    // Scene values.
    float speed = 12;
    const engine::Template* explosion = nullptr;

    // Set by the turret that fires it.
    engine::Ref<Attackable> Target;
    float Damage = 0;

protected:
    // "Damage should not be 0" for a shot fired without damage; otherwise it turns to its target.
    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void FaceTarget();
    void Explode();

    bool exploded = false;
};

}  // namespace oatvale
