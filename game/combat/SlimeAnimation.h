#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace oatvale {

// The slime's moves, driven by its animation parameters: hops while "IsWalking" is on, and a
// squash-and-lunge at its target each time "Attack" is triggered. Moves only the model child, so
// the slime's own position stays the navigation agent's.
class SlimeAnimation : public engine::Component {
public:
    float hopsPerSecond = 2.2f;
    float hopHeight = 0.35f;
    float attackSeconds = 0.35f;
    float lungeDistance = 0.45f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> model;
    float hopPhase = 0;
    float attackTime = -1;
};

}  // namespace oatvale
