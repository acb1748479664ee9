/*
 * Ties one crop's production to a bed: Plant adds a BedProducibleController to the bed's own scene
 * object, and occupiedByPlantItemType marks the bed as taken. A new crop (PlantIfCan) and a saved
 * one (LoadProducible) both pass through Plant. The mark is cleared on two paths: by the collected
 * event, which the production raises after a harvest, and by OnDestroyed. The level panel reports
 * a new level through the second event, which updates the running production's time reduction. The
 * battle callbacks close the panels and swap the bed's material.
 */
#include "game/production/BedController.h"

#include <algorithm>

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BuildingPanels.h"
#include "game/core/LevelPanelBase.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/BedProducibleController.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/production/OnProducibleCollectedEvent.h"
#include "game/production/ProducibleImprovement.h"
#include "game/production/ProducibleTouch.h"
#include "game/save/Draggable.h"

namespace oatvale {

// The events are made here because the header only forward-declares their types and make_shared
// needs the full definitions. They exist from construction on, so Plant and the level panel are
// handed a valid pointer.
BedController::BedController()
    : onProducibleCollectedEvent(std::make_shared<OnProducibleCollectedEvent>()),
      onItemLevelIncreasedEvent(std::make_shared<OnItemLevelIncreasedEvent>()) {}

BedController::~BedController() = default;

void BedController::Awake() {
    onProducibleCollectedEvent->AddListener([this](const std::string& type) { OnProducibleCollected(type); });
    onItemLevelIncreasedEvent->AddListener(
        [this](const std::shared_ptr<Draggable>& draggable) { OnItemLevelIncreased(draggable); });
}

BedProducibleController* BedController::GetProducible() const {
    return GetObject()->GetComponent<BedProducibleController>();
}

// Works from the bed's current level, so the bed must already have its Draggable; the pointer is
// not tested.
float BedController::TimeReduction() const {
    const Draggable& draggable = *GetDragAndDropComponent().GetDraggable();
    return ProducibleImprovement::TimeReduction(draggable, draggable.Level);
}

BedProducibleController& BedController::Plant(ProducibleItemType producibleItemType) {
    occupiedByPlantItemType = producibleItemType;
    auto* producible = GetObject()->AddComponent<BedProducibleController>();
    // ChildOnBeginStart reads the type without testing it, so it has to be set before the new
    // production starts.
    producible->ProducibleType = producibleItemType;
    producible->SetOnProducibleCollectedEvent(onProducibleCollectedEvent);
    producible->UpdateTimeToProduceReducedMultiplier(TimeReduction());
    return *producible;
}

bool BedController::PlantIfCan(ProducibleItemType producibleItemType) {
    if (occupiedByPlantItemType) return false;
    Plant(producibleItemType);
    return true;
}

void BedController::OnChildUpdate() {
    engine::SceneObject* hit = ProducibleTouch::TappedObject(touchHelper);
    if (!hit) return;

    if (hit == GetObject()) {
        if (GetDragAndDropComponent().DraggingInProgress()) return;
        levelPanel = GetBuildingPanels().ShowLevelPanel(GetDragAndDropComponent().GetDraggable(), onItemLevelIncreasedEvent);
        if (!occupiedByPlantItemType) dragItemPanel = GetBuildingPanels().ShowDragItemPanel(std::nullopt);
        return;
    }
    BedProducibleController* producible = GetProducible();
    // The bed's own object has already returned above, so a match here can only be the crop model.
    if (producible && producible->CurrentModel() && producible->IsThisObjectOrCurrentModel(hit))
        levelPanel = GetBuildingPanels().ShowLevelPanel(GetDragAndDropComponent().GetDraggable(), onItemLevelIncreasedEvent);
}

void BedController::OnProducibleCollected(const std::string& /*type*/) { occupiedByPlantItemType.reset(); }

void BedController::OnItemLevelIncreased(const std::shared_ptr<Draggable>& draggable) {
    const Draggable& own = *GetDragAndDropComponent().GetDraggable();
    ProducibleImprovement::CheckSameBuilding(draggable, own);
    // The new level comes from the event, the rest from the bed's own record. An empty bed has
    // nothing to update, and the next Plant works out the reduction itself.
    const float reduction = ProducibleImprovement::TimeReduction(own, draggable->Level);
    if (BedProducibleController* producible = GetProducible()) producible->UpdateTimeToProduceReducedMultiplier(reduction);
}

bool BedController::CanProduce(ProducibleItemType type) const {
    const auto kinds = ProducibleItemsManager::GetAllBedProducibleEnums();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

void BedController::LoadProducible(std::shared_ptr<ProducibleState> producibleState) {
    if (!producibleState) return;
    if (occupiedByPlantItemType)
        throw std::runtime_error(fmt::format("Bed is already occupied by {0}", ToString(*occupiedByPlantItemType)));
    // The type is read here, before the record is moved away.
    BedProducibleController& producible = Plant(producibleState->Type);
    producible.LoadProducible(std::move(producibleState));
    // Plant set the reduction before the record was handed over, so it is set again with the
    // record in place.
    producible.UpdateTimeToProduceReducedMultiplier(TimeReduction());
}

// Takes a renderer on the bed itself first, then one from the first child that has any. The crop
// model is a child too, and without the skip the destroyed look could land on the crop.
engine::MeshRenderer* BedController::BedRenderer() const {
    if (auto* own = GetObject()->GetComponent<engine::MeshRenderer>()) return own;
    const BedProducibleController* producible = GetProducible();
    const engine::SceneObject* crop = producible ? producible->CurrentModel() : nullptr;
    for (const auto& child : GetObject()->Children()) {
        if (child.get() == crop) continue;
        if (auto* renderer = child->GetComponentInChildren<engine::MeshRenderer>()) return renderer;
    }
    return nullptr;
}

void BedController::OnDestroyed() {
    // A second hit in the same battle must not take the destroyed look for the bed's own.
    if (engine::MeshRenderer* renderer = BedRenderer(); renderer && destroyedMaterial &&
                                                       renderer->material != destroyedMaterial) {
        defaultMaterial = renderer->material;
        renderer->material = destroyedMaterial;
    }
    if (occupiedByPlantItemType) {
        if (BedProducibleController* producible = GetProducible()) producible->OnStationDestroyed();
        // The production goes without raising the collected event, so the mark is cleared here;
        // otherwise PlantIfCan would go on refusing new crops.
        occupiedByPlantItemType.reset();
    }
}

void BedController::OnBattleEnd() {
    // No material noted means the bed was not given the destroyed look, so there is nothing to put
    // back.
    if (!defaultMaterial) return;
    if (engine::MeshRenderer* renderer = BedRenderer()) renderer->material = defaultMaterial;
}

void BedController::OnBattleStart() {
    if (engine::SceneObject* panel = dragItemPanel.Get()) engine::Destroy(panel);
    if (engine::SceneObject* panel = levelPanel.Get()) LevelPanelBase::Close(*panel);
    if (occupiedByPlantItemType)
        if (BedProducibleController* producible = GetProducible()) producible->OnBattleStart();
}

}  // namespace oatvale
