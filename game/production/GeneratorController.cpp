/*
 * Turns recipes into a queue of cookings, each on a child scene object, and moves them from
 * waiting through producing to ready and collected. A tap hands the generator panel two events,
 * which come back as Cook and OnCollectButtonClicked. A cooking reports through SendState at its
 * start and OnProducibleReady when done, and the latter releases the next one waiting. All of this
 * works on producibles, whose order is the queue order and whose raw pointers have to be dropped
 * once their cookings are collected or destroyed.
 */
#include "game/production/GeneratorController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/Uuid.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalogue/Layers.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BuildingPanels.h"
#include "game/core/GeneratorPanelBase.h"
#include "game/core/LevelPanelBase.h"
#include "game/core/QueueItemBase.h"
#include "game/economy/InventoryManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/GeneratorProducibleController.h"
#include "game/production/OnCollectClickedEvent.h"
#include "game/production/OnCookEvent.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/production/ProducibleImprovement.h"
#include "game/production/ProducibleTouch.h"
#include "game/save/Draggable.h"

namespace oatvale {

GeneratorController::GeneratorController()
    : onCookEvent(std::make_shared<OnCookEvent>()),
      onCollectClickedEvent(std::make_shared<OnCollectClickedEvent>()),
      onItemLevelIncreasedEvent(std::make_shared<OnItemLevelIncreasedEvent>()) {}

GeneratorController::~GeneratorController() = default;

void GeneratorController::Awake() {
    // The panels keep these events; a panel outliving its generator must not reach a gone one.
    const engine::Ref<GeneratorController> self(this);
    onCookEvent->AddListener([self](const Recipe& recipe, QueueItemBase* slot) {
        if (GeneratorController* generator = self.Get()) generator->Cook(recipe, slot);
    });
    onCollectClickedEvent->AddListener([self](const std::shared_ptr<ProducibleState>& state) {
        if (GeneratorController* generator = self.Get()) generator->OnCollectButtonClicked(state);
    });
    onItemLevelIncreasedEvent->AddListener([self](const std::shared_ptr<Draggable>& draggable) {
        if (GeneratorController* generator = self.Get()) generator->OnItemLevelIncreased(draggable);
    });
}

// An empty queue still gives an engaged optional with an empty list, not nullopt.
std::optional<std::vector<SavableProduction*>> GeneratorController::OrderedProductions() const {
    return std::vector<SavableProduction*>(producibles.begin(), producibles.end());
}

std::vector<ProducibleBase*> GeneratorController::ProducibleBases() const {
    return std::vector<ProducibleBase*>(producibles.begin(), producibles.end());
}

bool GeneratorController::IsCooking() const {
    return std::any_of(producibles.begin(), producibles.end(),
                       [](const GeneratorProducibleController* c) { return c->IsProducing(); });
}

// A panel already marked for destruction can still be reached through the Ref, so it is treated as
// closed here.
engine::SceneObject* GeneratorController::GeneratorPanel() const {
    engine::SceneObject* panel = generatorPanel.Get();
    return panel && !panel->IsDestroyRequested() ? panel : nullptr;
}

engine::SceneObject* GeneratorController::ProducibleReadyPanel() const {
    engine::SceneObject* panel = producibleReadyPanel.Get();
    return panel && !panel->IsDestroyRequested() ? panel : nullptr;
}

// Reads the level the building holds now, for a cooking about to join the queue;
// OnItemLevelIncreased takes the level from its event instead. The draggable is dereferenced
// directly, so it has to be set before any cooking is added or loaded.
float GeneratorController::TimeReduction() const {
    const Draggable& draggable = *GetDragAndDropComponent().GetDraggable();
    return ProducibleImprovement::TimeReduction(draggable, draggable.Level);
}

void GeneratorController::OnChildUpdate() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // IsTap stands first so that the detector is fed on every single-touch frame, even while the
    // finger is over a widget.
    if (!touchHelper.IsTap(touch) || ProducibleTouch::IsPointerOverUIObject()) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(touch.position);
    engine::RaycastHit hit;
    const int draggableMask = engine::LayerMask::GetMask({Layers::Draggable});
    // The hit must be the generator's own object, while the bubble test below also accepts the
    // bubble's descendants. That second cast passes no layer mask, so the bubble need not be on
    // the Draggable layer.
    bool onGenerator = engine::Physics::Raycast(ray, hit, 1000, draggableMask) && hit.object == GetObject();
    // The ready bubble floats above the roof, where the generator's own volume is not: a tap on it
    // opens the panel too, since that is where the ready cookings are collected.
    if (!onGenerator)
        if (engine::SceneObject* bubble = ProducibleReadyPanel())
            onGenerator = engine::Physics::Raycast(ray, hit, 1000) && hit.object &&
                          (hit.object == bubble || hit.object->IsDescendantOf(*bubble));
    if (!onGenerator || GetDragAndDropComponent().DraggingInProgress()) return;

    generatorPanel = GetBuildingPanels().ShowGeneratorPanel(generatorType, onCookEvent, onCollectClickedEvent,
                                                            maxQueueLength, ProducibleBases());
    // lastCooked is not cleared by collecting or by destruction, so the panel still opens on that
    // recipe when the queue is empty. Before the first cooking the panel keeps its own choice.
    if (engine::SceneObject* panel = generatorPanel.Get(); panel && lastCooked)
        if (auto* controller = panel->GetComponent<GeneratorPanelBase>()) controller->SetOpeningRecipe(*lastCooked);
    levelPanel = GetBuildingPanels().ShowLevelPanel(GetDragAndDropComponent().GetDraggable(), onItemLevelIncreasedEvent);
}

// Shared by Cook and LoadProducible. The cooking comes back without a record, and both callers
// hand it one straight afterwards.
GeneratorProducibleController* GeneratorController::AddCooking(ProducibleItemType type) {
    engine::SceneObject* object = GetObject()->CreateChild(ToString(type));
    auto* cooking = object->AddComponent<GeneratorProducibleController>();
    cooking->ProducibleType = type;
    cooking->UpdateTimeToProduceReducedMultiplier(TimeReduction());
    producibles.push_back(cooking);
    // Cooked now, or loaded in the order cooked: the last one is what the panel opens on. Its
    // record keeps it over a save while it is in the queue; no member of its own is saved.
    lastCooked = type;
    return cooking;
}

// Every ingredient is checked before anything changes, so a throw leaves inventory and queue as
// they were. With 2 and 3 units needed but 5 and 1 held, the first ingredient passes, the second
// throws, and the 5 are still there.
void GeneratorController::Cook(const Recipe& recipe, QueueItemBase* queueItemController) {
    InventoryManager& inventory = GetInventoryManager();
    for (const Ingredient& ingredient : recipe.Ingredients) {
        const int held = inventory.GetNumberOfItems(ToString(ingredient.ItemType));
        if (held < ingredient.AmountNeeded)
            throw std::runtime_error(fmt::format("Cannot cook {0}, not enough {1}.", ToString(recipe.ResultItemType),
                                                 ToString(ingredient.ItemType)) +
                                     fmt::format("{0} items are needed, {1}", ingredient.AmountNeeded, held));
    }
    // Asked before the new cooking joins producibles, so the answer is about the others alone;
    // asked later, the new one could count itself and wait behind nobody.
    const bool someProducing = IsCooking();
    GeneratorProducibleController* cooking = AddCooking(recipe.ResultItemType);
    cooking->OnStartWaiting = someProducing;
    // The record exists from the moment of cooking, not only from the first tick: a cooking ahead
    // that finishes before then still finds this one to release, and a save in between keeps it.
    auto record = std::make_shared<ProducibleState>(engine::Uuid::NewV4());
    record->Type = recipe.ResultItemType;
    // Same value as OnStartWaiting, so the record and the cooking agree on whether it waits.
    record->IsWaiting = someProducing;
    cooking->LoadProducible(std::move(record));
    for (const Ingredient& ingredient : recipe.Ingredients)
        inventory.DecreaseNumberOfItems(ToString(ingredient.ItemType), ingredient.AmountNeeded);
    // Remembered until SendState ties this slot to the cooking, as the slot is not filled here.
    lastQueueItemController = queueItemController;
}

void GeneratorController::RefreshPanelCookButton() {
    if (engine::SceneObject* panel = GeneratorPanel())
        if (auto* controller = panel->GetComponent<GeneratorPanelBase>()) controller->ToggleCookButton();
}

// Does nothing while the panel is closed. Otherwise the remembered slot is bound to the cooking
// and then forgotten, so that the start of a later cooking does not rebind it. With no slot
// remembered, only the cook button is refreshed.
void GeneratorController::SendState(ProducibleBase* producibleBase) {
    if (!GeneratorPanel()) return;
    if (QueueItemBase* slot = lastQueueItemController.Get()) slot->Init(onCollectClickedEvent, producibleBase);
    lastQueueItemController.Reset();
    RefreshPanelCookButton();
}

// The search runs from the front, so the longest queued waiting cooking goes next: with ready,
// waiting, waiting, the second starts and the third stays. A cooking loaded as ready releases
// nobody, because the others take their state from their own records.
void GeneratorController::OnProducibleReady(const ProducibleState& producibleState, bool fromStart) {
    if (!fromStart) {
        auto waiting = std::find_if(producibles.begin(), producibles.end(),
                                    [](const GeneratorProducibleController* c) { return c->IsWaiting(); });
        if (waiting != producibles.end()) (*waiting)->StopWaiting();
    }
    // One bubble serves all ready cookings and keeps the picture of the one that opened it. This
    // return has to follow the release above, or a cooking finishing while the bubble is up would
    // leave the queue standing still.
    if (ProducibleReadyPanel()) return;
    const ProducibleItem& item = GetProducibleItemsManager().GetProducibleItem(producibleState.Type);
    producibleReadyPanel = GetBuildingPanels().ShowProducibleReadyPanel(engine::SpriteLibrary::Find(item.ItemSprite),
                                                                        *GetObject(), kReadyPanelHeight);
}

void GeneratorController::DestroyReadyPanel() {
    if (engine::SceneObject* panel = producibleReadyPanel.Get()) engine::Destroy(panel);
    // Forgotten at once, so a cooking ready later in this frame opens a fresh one.
    producibleReadyPanel.Reset();
}

// Matches by record Id, not by pointer, so a slot holding another copy of the record still finds
// its cooking.
void GeneratorController::OnCollectButtonClicked(const std::shared_ptr<ProducibleState>& producibleState) {
    if (!producibleState) return;
    auto cooking = std::find_if(producibles.begin(), producibles.end(), [&](const GeneratorProducibleController* c) {
        const auto& state = c->GetProducibleState();
        return state && state->Id == producibleState->Id;
    });
    // Gone with the generator's destruction while the panel stayed open.
    if (cooking == producibles.end()) return;
    (*cooking)->Collect();
    // Erased before the ready check, so the collected cooking cannot keep the bubble open. With
    // two ready, the first collection leaves the bubble and the second removes it. Erasing also
    // keeps the order of the rest.
    producibles.erase(cooking);
    if (std::none_of(producibles.begin(), producibles.end(),
                     [](const GeneratorProducibleController* c) { return c->IsReady(); }))
        DestroyReadyPanel();
    RefreshPanelCookButton();
}

void GeneratorController::LoadProducible(std::shared_ptr<ProducibleState> producibleState) {
    // An absent entry holds no cooking.
    if (!producibleState) return;
    // OnStartWaiting stays unset here; whether the cooking waits comes from the saved record.
    GeneratorProducibleController* cooking = AddCooking(producibleState->Type);
    cooking->LoadProducible(std::move(producibleState));
}

// The new level comes from the event's draggable and the building from the generator's own.
// Waiting cookings get the new reduction as well as the producing one.
void GeneratorController::OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable) {
    const Draggable& own = *GetDragAndDropComponent().GetDraggable();
    ProducibleImprovement::CheckSameBuilding(draggable, own);
    const float reduction = ProducibleImprovement::TimeReduction(own, draggable->Level);
    for (GeneratorProducibleController* cooking : producibles) cooking->UpdateTimeToProduceReducedMultiplier(reduction);
}

engine::SpriteRenderer* GeneratorController::Sprite() const {
    return GetObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
}

void GeneratorController::OnDestroyed() {
    for (GeneratorProducibleController* cooking : producibles) cooking->OnStationDestroyed();
    // The real look is saved as a separate copy because SetColor changes the sprite's material in
    // place. After a battle the sprite wears that very copy, so the equality test makes a fresh
    // one before the next greying; otherwise the saved look would turn grey too.
    if (engine::SpriteRenderer* sprite = Sprite(); sprite && sprite->material) {
        // Once greyed, a second hit in the same battle keeps the copy of the real look.
        if (!defaultMaterial || sprite->material == defaultMaterial)
            defaultMaterial = std::make_shared<engine::Material>(*sprite->material);
        sprite->material->SetColor(engine::Material::kColor, kDestroyedColor);
    }
    DestroyReadyPanel();
    // The cookings are told first, as this drops the only list of them.
    producibles.clear();
}

// defaultMaterial stays set after the restore, since OnDestroyed compares against it in the next
// battle. Unset means the generator has not been greyed yet.
void GeneratorController::OnBattleEnd() {
    if (!defaultMaterial) return;
    if (engine::SpriteRenderer* sprite = Sprite()) sprite->material = defaultMaterial;
}

// Closes the two panels a tap opens; the ready bubble stays, as its cookings are still in the
// queue.
void GeneratorController::OnBattleStart() {
    if (engine::SceneObject* panel = generatorPanel.Get()) engine::Destroy(panel);
    if (engine::SceneObject* panel = levelPanel.Get()) LevelPanelBase::Close(*panel);
    for (GeneratorProducibleController* cooking : producibles) cooking->OnBattleStart();
}

}  // namespace oatvale
