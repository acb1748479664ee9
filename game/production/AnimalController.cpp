/*
 * Runs one farm animal's cycle from sleep through feeding to production and back. Feeding adds an
 * AnimalProducibleController to the animal's own object, and the presence of that component, not
 * isFed, blocks a second feeding and the feed panel. SetIsFed drives the visible side: height,
 * roll and the sleeping text panel. The farm is looked up on the parent object at each use, for
 * the time reduction and the panel's station type.
 */
#include "game/production/AnimalController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "game/core/BattleClock.h"
#include "game/core/BuildingPanels.h"
#include "game/core/GameSession.h"
#include "game/production/AnimalProducibleController.h"
#include "game/production/FarmController.h"
#include "game/production/ProducibleTouch.h"
#include "game/save/ProducibleState.h"

namespace oatvale {

int AnimalController::Eat() {
    static const int id = engine::Animator::StringToHash("Eat");
    return id;
}

// CanFeedWithFeed knows a feed for these two types alone, so an animal set up with another type
// fails here and not at its first feeding.
void AnimalController::Awake() {
    if (producibleItemType != ProducibleItemType::Egg && producibleItemType != ProducibleItemType::Milk)
        throw std::runtime_error(fmt::format("Unsupported producible item type - {0}", ToString(producibleItemType)));
}

void AnimalController::Start() {
    toggleEatAnimationEveryXSeconds = static_cast<float>(engine::Random::Range(1, 4));
    animationComponent = GetObject()->GetComponentInChildren<engine::Animator>();
    // A production handed over by loading wakes the animal; every other animal falls asleep.
    SetIsFed(GetProducible() != nullptr);
}

// Null when the animal has no parent or the parent carries no FarmController; TimeReduction then
// falls back to 0.
FarmController* AnimalController::Farm() const {
    engine::SceneObject* parent = GetObject()->Parent();
    return parent ? parent->GetComponent<FarmController>() : nullptr;
}

float AnimalController::TimeReduction() const {
    const FarmController* farm = Farm();
    return farm ? farm->TimeReduction() : 0.0f;
}

AnimalProducibleController* AnimalController::GetProducible() const {
    return GetObject()->GetComponent<AnimalProducibleController>();
}

// ---- Asleep and awake -----------------------------------------------------------------------------

void AnimalController::SetIsFed(bool value) {
    // Set before the panel call, because ToggleSleepingPanel reads the field and not the argument.
    isFed = value;
    ToggleSleepingPanel();
    if (isFed) ReviveAnimal();
    else AnimalSleep();
}

void AnimalController::ToggleSleepingPanel() {
    if (isFed) {
        DestroySleepingPanel();
        return;
    }
    // The check keeps repeated calls, such as the one at the end of each battle, from stacking a
    // second panel on a sleeping animal.
    if (!sleepingTextPanel) sleepingTextPanel = GetBuildingPanels().ShowSleepingTextPanel(*GetObject(), kSleepingTextOffset);
}

void AnimalController::DestroySleepingPanel() {
    if (engine::SceneObject* panel = sleepingTextPanel.Get()) engine::Destroy(panel);
    // Clearing the reference lets the next ToggleSleepingPanel show a new panel.
    sleepingTextPanel.Reset();
}

void AnimalController::ReviveAnimal() {
    engine::Transform& t = GetTransform();
    engine::vec3 position = t.Position();
    position.y = 0;
    t.SetPosition(position);
    const engine::vec3 euler = t.LocalEulerAngles();
    t.SetEulerAngles({euler.x, euler.y, 0});
}

void AnimalController::AnimalSleep() {
    engine::Transform& t = GetTransform();
    engine::vec3 position = t.Position();
    // A set height and not a step down, so an animal put to sleep twice sinks no further.
    position.y = sleepOffsetY;
    t.SetPosition(position);
    const engine::vec3 euler = t.LocalEulerAngles();
    t.SetEulerAngles({euler.x, euler.y, -90});
}

// ---- Frame tick, eating ----------------------------------------------------------------------------

void AnimalController::Update() {
    // The flag keeps a single eating cycle running at a time. This stands above the checks below,
    // so animals go on eating in edit mode and during battles.
    if (isFed && !eatToggleStarted) StartRoutine(ToggleEatAnimation());

    if (engine::Input::TouchCount() != 1 || GetGameManager().IsInEditMode() || GetBattleClock().BattleInProgress())
        return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // IsTap comes first so that the helper is handed each single touch that gets this far, even
    // one over the UI.
    if (!touchHelper.IsTap(touch) || ProducibleTouch::IsPointerOverUIObject()) return;
    // The shared answer: an animal standing out over a neighbouring building leaves it its taps.
    if (ProducibleTouch::HitObject(touch) != GetObject() || GetProducible()) return;
    // The panel is kept so that OnBattleStart can close it; an animal without a farm opens none.
    if (const FarmController* farm = Farm()) dragItemPanel = GetBuildingPanels().ShowDragItemPanel(farm->stationType);
}

void AnimalController::SetEat(bool value) {
    if (engine::Animator* animator = animationComponent.Get()) animator->SetBool(Eat(), value);
}

// One cycle is x seconds of standing and x seconds of eating, so 3 gives a cycle of 6 seconds.
// Update starts the next one once the flag drops. isFed is read only between cycles, so a running
// one finishes even if the animal falls asleep.
engine::Routine AnimalController::ToggleEatAnimation() {
    const float x = toggleEatAnimationEveryXSeconds;
    eatToggleStarted = true;
    co_await engine::WaitSeconds{x};
    SetEat(true);
    co_await engine::WaitSeconds{x};
    SetEat(false);
    eatToggleStarted = false;
}

void AnimalController::OnDisable() {
    // Switching the object off ends the routine mid-cycle; without this no cycle would start again.
    eatToggleStarted = false;
    // The routine that would have ended the eating pose is gone, so it is ended here.
    SetEat(false);
}

void AnimalController::OnDestroy() { DestroySleepingPanel(); }

// ---- Feeding, loading ------------------------------------------------------------------------------

bool AnimalController::CanFeedWithFeed(ProducibleItemType feed) const {
    switch (producibleItemType) {
        case ProducibleItemType::Milk: return feed == ProducibleItemType::CowFeed;
        case ProducibleItemType::Egg: return feed == ProducibleItemType::ChickenFeed;
        default:
            throw std::runtime_error(
                fmt::format("Unsupported feed {0} for {1}", ToString(feed), ToString(producibleItemType)));
    }
}

// Returns false and changes nothing when a production is already present or the feed is the wrong
// one: a Milk animal offered ChickenFeed sleeps on.
bool AnimalController::FeedIfCan(ProducibleItemType feedType) {
    if (GetProducible()) return false;
    if (!CanFeedWithFeed(feedType)) return false;
    SetIsFed(true);
    AddProducible();
    return true;
}

// An object that is no animal gives false, so the caller need not check what was hit.
bool AnimalController::FeedHitAnimal(engine::SceneObject& hitObject, ProducibleItemType feedType) {
    AnimalController* animal = hitObject.GetComponent<AnimalController>();
    return animal && animal->FeedIfCan(feedType);
}

AnimalProducibleController& AnimalController::AddProducible() {
    auto* producible = GetObject()->AddComponent<AnimalProducibleController>();
    producible->ProducibleType = producibleItemType;
    DestroySleepingPanel();
    producible->UpdateTimeToProduceReducedMultiplier(TimeReduction());
    return *producible;
}

// Does not wake the animal itself: Start does that when it finds the component, so the record has
// to be handed over before Start runs. The farm's time reduction is applied after the record is
// in.
void AnimalController::LoadProducible(std::shared_ptr<ProducibleState> producibleState) {
    if (GetProducible())
        throw std::runtime_error(fmt::format("Producible is already set -> {0}", ToString(producibleItemType)));
    auto* producible = GetObject()->AddComponent<AnimalProducibleController>();
    producible->LoadProducible(std::move(producibleState));
    producible->UpdateTimeToProduceReducedMultiplier(TimeReduction());
}

// The animal sleeps again at once, but FeedIfCan goes on refusing feed for as long as the
// production component is still on the object.
void AnimalController::OnProducibleCollected() { SetIsFed(false); }

// ---- Battles -------------------------------------------------------------------------------------

void AnimalController::OnFarmDestroyed() {
    SetIsFed(false);
    if (AnimalProducibleController* producible = GetProducible()) producible->OnStationDestroyed();
    // Has to come last: SetIsFed(false) above shows a sleeping panel, which must not stay over a
    // destroyed farm.
    DestroySleepingPanel();
}

void AnimalController::OnBattleStart() {
    if (engine::SceneObject* panel = dragItemPanel.Get()) engine::Destroy(panel);
    if (AnimalProducibleController* producible = GetProducible()) producible->OnBattleStart();
}

// Brings the panel back in line with isFed: a sleeping animal without one gets it, and a fed
// animal loses any left over.
void AnimalController::OnBattleEnd() { ToggleSleepingPanel(); }

}  // namespace oatvale
