#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/camera/TouchHelper.h"
#include "game/core/FarmBehaviour.h"
#include "game/core/ProducibleItemType.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace oatvale {

class AnimalProducibleController;
class FarmController;
struct ProducibleState;

// One animal of a farm, a child of the farm's scene object. Unfed it sleeps on its side under a
// sleeping text; the right feed wakes it and starts one production, during which it eats now and
// then. Collection or the farm's destruction puts it back to sleep.
class AnimalController : public FarmBehaviour {
public:
    // Set in the template: Egg (chicken) or Milk (cow).
    ProducibleItemType producibleItemType = ProducibleItemType::Egg;
    // World height while asleep, so the animal lying on its side rests on the ground.
    float sleepOffsetY = 0;

    // The engine's identifier of the animation parameter "Eat".
    static int Eat();
    // Height of the sleeping text and the ready bubble above the animal.
    static constexpr float kSleepingTextOffset = 3;

    bool IsFed() const { return isFed; }
    // Stores the value, shows or closes the sleeping text, then wakes or sleeps.
    void SetIsFed(bool value);

    // True when the feed is this animal's and it was hungry: it wakes and starts producing.
    bool FeedIfCan(ProducibleItemType feedType);
    // What the planting strip does with an object under the dragged feed: feeds it if it is an
    // animal that takes the feed.
    static bool FeedHitAnimal(engine::SceneObject& hitObject, ProducibleItemType feedType);
    void LoadProducible(std::shared_ptr<ProducibleState> producibleState);
    // The production was collected: back to sleep.
    void OnProducibleCollected();
    void OnFarmDestroyed();
    void OnBattleStart();
    void OnBattleEnd();

    // The running production, or none (one being removed this frame counts as none).
    AnimalProducibleController* GetProducible() const;
    // Read access for the farm, the state dump and tests.
    engine::SceneObject* SleepingTextPanel() const { return sleepingTextPanel.Get(); }
    engine::SceneObject* DragItemPanel() const { return dragItemPanel.Get(); }
    float ToggleEatAnimationEveryXSeconds() const { return toggleEatAnimationEveryXSeconds; }
    bool EatToggleStarted() const { return eatToggleStarted; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReviveAnimal();
    void AnimalSleep();
    void ToggleSleepingPanel();
    AnimalProducibleController& AddProducible();
    void DestroySleepingPanel();
    bool CanFeedWithFeed(ProducibleItemType feed) const;
    engine::Routine ToggleEatAnimation();
    FarmController* Farm() const;
    float TimeReduction() const;
    void SetEat(bool value);

    engine::Ref<engine::SceneObject> sleepingTextPanel;
    TouchHelper touchHelper;
    engine::Ref<engine::Animator> animationComponent;
    bool isFed = false;
    engine::Ref<engine::SceneObject> dragItemPanel;
    float toggleEatAnimationEveryXSeconds = 1;
    bool eatToggleStarted = false;
};

}  // namespace oatvale
