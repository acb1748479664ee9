#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace oatvale {

// Plays an animal's eating pose from its animation parameter "Eat": while it is on, the head
// (the model's "Head" child) dips towards the ground and pecks; once off, it lifts back.
class EatAnimation : public engine::Component {
public:
    float headDownDegrees = 55;  // pitch of the lowered head
    float peckDegrees = 12;      // how far each peck swings around it
    float pecksPerSecond = 2.5f;
    float blendPerSecond = 5;    // how fast the head goes down and comes up

    // 0 with the head up, 1 fully down (read by tests and pictures).
    float Weight() const { return weight; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::Animator> animator;
    engine::quat restRotation{1, 0, 0, 0};
    float weight = 0;
    float phase = 0;
};

}  // namespace oatvale
