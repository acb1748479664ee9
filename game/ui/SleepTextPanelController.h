/*
 * Declares the behaviour that keeps the sleeping text over its anchor and starts its letters in
 * turn.
 */
#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace oatvale {

// The animated "z z z" over a sleeping animal.
class SleepTextPanelController : public FarmBehaviour {
public:
    // Seconds from one animator's start to the next: at 0.4 the third starts 0.8 s after the
    // first.
    float timeBetweenAnimations = 0.4f;

    void InitPanel(engine::SceneObject& anchor, float yOffset);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine SleepingRoutine();
    void PlaceOnScreen();
    void KeepOverOwnBuilding(const engine::SceneObject& sleeper);

    std::vector<engine::Ref<engine::Animator>> animationComponents;
    engine::Ref<engine::SceneObject> anchor;
    float yOffset = 0;
};

}  // namespace oatvale
