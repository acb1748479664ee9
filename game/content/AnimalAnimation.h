#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace oatvale {

// Plays an animal's poses. From its animation parameter "Eat": while it is on, the head (the
// model's "Head" child) dips towards the ground and pecks; once off, it lifts back. Lying on its
// side the animal rests on the ground itself, so its ground shadow (the model's "Shadow") goes.
class AnimalAnimation : public engine::Component {
public:
    float headDownDegrees = 55;  // pitch of the lowered head
    float peckDegrees = 12;      // how far each peck swings around it
    float pecksPerSecond = 2.5f;
    float blendPerSecond = 5;    // how fast the head goes down and comes up

    // 0 with the head up, 1 fully down.
    float Weight() const { return weight; }

protected:
    void Start() override;
    void Update() override;

private:
    void PoseHead(float dt);

    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> shadow;
    engine::quat restRotation{1, 0, 0, 0};
    float weight = 0;
    float phase = 0;
};

}  // namespace oatvale
