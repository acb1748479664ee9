#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace oatvale {

// The turret's shot, seen: when "Fire" is triggered the head kicks back along its barrel and
// slides home again.
class TurretRecoil : public engine::Component {
public:
    engine::Ref<engine::SceneObject> head;
    float kick = 0.18f;
    float recoverSeconds = 0.25f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator;
    engine::vec3 rest{0, 0, 0};
    float since = 1e9f;
};

}  // namespace oatvale
