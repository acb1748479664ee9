/*
 * Shows a planted crop as a succession of models on the bed and handles taps on it. The start-up
 * steps split the item's template names into growth stages and a ripe model, then divide the
 * production time evenly among the stages. ChildUpdate moves on as time passes, using
 * currentModelCount as the index of the next stage. OnReady puts up the ripe model, and a tap then
 * credits the crop and tells the bed through the collected event.
 */
#include "game/production/BedProducibleController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/core/BuildingPanels.h"
#include "game/production/OnProducibleCollectedEvent.h"
#include "game/production/ProducibleTouch.h"
#include "game/production/ReadyBounce.h"

namespace oatvale {
namespace {

const engine::Template* FindModel(const std::string& name) {
    // A missing template is logged and returned as null; the caller stores the null, so stage
    // indexes stay aligned with the names.
    const engine::Template* found = engine::TemplateLibrary::Find(name);
    if (!found) engine::Log::Error("No model template " + name);
    return found;
}

}  // namespace

bool BedProducibleController::IsThisObjectOrCurrentModel(const engine::SceneObject* objectToCompare) const {
    if (!objectToCompare) return false;
    return objectToCompare == GetObject() || objectToCompare == currentModel.Get();
}

void BedProducibleController::ChildOnBeginStart() {
    producibleItem = GetProducibleItemsManager().GetBedProducibleItem(*ProducibleType);
    growingTemplates.clear();
    readyTemplate = nullptr;
    const auto& names = producibleItem.Templates;
    // The last name is the ripe model, the others are growth stages. Comparing i + 1 with the size
    // keeps an empty list from wrapping round, as size - 1 would on an unsigned zero.
    for (size_t i = 0; i + 1 < names.size(); ++i) growingTemplates.push_back(FindModel(names[i]));
    if (!names.empty()) readyTemplate = FindModel(names.back());
}

void BedProducibleController::ChildOnEndStart() {
    if (!growingTemplates.empty()) SpawnModel(growingTemplates.front());
    // Three names make two growing stages, so a time of 60 gives 30 between models. An item with
    // only a ripe model counts as one stage, which avoids dividing by zero.
    const size_t stages = growingTemplates.empty() ? 1 : growingTemplates.size();
    timeBetweenModels = TimeToProduce() / static_cast<float>(stages);
}

void BedProducibleController::SpawnModel(const engine::Template* modelTemplate) {
    if (engine::SceneObject* shown = currentModel.Get()) engine::Destroy(shown);
    currentModel.Reset();
    if (modelTemplate) {
        engine::SceneObject* model = engine::Instantiate(*modelTemplate, GetObject());
        // The template's own rotation, in the world, at the bed's position.
        const engine::quat ownRotation = model->GetTransform().LocalRotation();
        model->GetTransform().SetPosition(GetTransform().Position());
        model->GetTransform().SetRotation(ownRotation);
        currentModel = model;
    }
    ++currentModelCount;
}

void BedProducibleController::ChildUpdate() {
    const auto& state = GetProducibleState();
    if (state->IsReady) return;
    // With 30 between two stages, the first was shown at the start, so the count is 1 and the
    // second comes once TotalTime passes 30. At count 2 the size test fails, which leaves the ripe
    // model to OnReady. One call adds at most one stage, so a crop loaded well into its growth
    // catches up over several calls.
    if (state->TotalTime > timeBetweenModels * static_cast<float>(currentModelCount) &&
        static_cast<size_t>(currentModelCount) < growingTemplates.size())
        SpawnModel(growingTemplates[static_cast<size_t>(currentModelCount)]);
}

void BedProducibleController::OnReady(bool /*fromStart*/) {
    SpawnModel(readyTemplate);
    if (engine::SceneObject* ripe = currentModel.Get()) ripe->AddComponent<ReadyBounce>();
}

bool BedProducibleController::TapHitsBedOrCrop(const engine::Touch& touch) {
    if (!touchHelper.IsTap(touch)) return false;
    return IsThisObjectOrCurrentModel(ProducibleTouch::HitObject(touch));
}

void BedProducibleController::OnTouchWhenReady(const engine::Touch& touch) {
    if (TapHitsBedOrCrop(touch)) CollectReadyItemsAndReset();
}

void BedProducibleController::OnTouchWhenNotReady(const engine::Touch& touch) {
    if (!TapHitsBedOrCrop(touch)) return;
    producibleTimeLeftPanel =
        GetBuildingPanels().ShowProducibleTimeLeftPanel(*GetObject(), GetProducibleState()->TotalTime, TimeToProduce());
}

void BedProducibleController::CollectReadyItemsAndReset() {
    // Copied before the credit, so the event below does not depend on the state afterwards.
    const std::string cropName = ToString(GetProducibleState()->Type);
    // Credit first: should it fail, the bed keeps its ripe crop instead of emptying with nothing
    // credited and a production left behind.
    OnProducibleCollected(false, false);
    // The bed listens to this and marks itself empty, which lets PlantIfCan accept a new crop.
    if (const auto& event = GetOnProducibleCollectedEvent()) event->Invoke(cropName);
    PlayerActions::RaisePlayerAction(GetObject()->GetScene(), PlayerAction::Harvested, DraggableItemType::Bed);
    if (engine::SceneObject* shown = currentModel.Get()) engine::Destroy(shown);
    currentModel.Reset();
}

void BedProducibleController::OnStationDestroyed() {
    if (engine::SceneObject* shown = currentModel.Get()) engine::Destroy(shown);
    currentModel.Reset();
    // Removes this component only; the bed's object stays. No event is raised, so the bed clears
    // its own mark.
    engine::Destroy(this);
}

}  // namespace oatvale
