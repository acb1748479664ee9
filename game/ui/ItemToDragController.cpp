/*
 * Turns a drag from the planting strip into planting or feeding. InitItem must come first, since
 * it supplies the entry and events that the later steps use. The pointer callbacks start the drag,
 * move the picture and finish it, while Update casts a ray under the finger each frame and offers
 * the item to what it hits. Each success goes through OnItemUsed, which charges feed but not
 * crops. A drag ends when the finger lifts or the feed runs out, and both ways meet in EndDrag.
 */
#include "game/ui/ItemToDragController.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"
#include "game/production/BedController.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/OnItemDragEndEvent.h"
#include "game/ui/OnItemDragStartedEvent.h"
#include "game/ui/UIManager.h"

namespace oatvale {

// One feeder is shared by all items. Being a function-local static, it is built on first use, so
// it can be installed before any item exists; while empty it tests false, which Update checks.
ItemToDragController::AnimalFeeder& ItemToDragController::animalFeeder() {
    static AnimalFeeder feeder;
    return feeder;
}

void ItemToDragController::InitItem(std::shared_ptr<ItemToDrag> entry,
                                    std::shared_ptr<OnItemDragStartedEvent> startedEvent,
                                    std::shared_ptr<OnItemDragEndEvent> endEvent) {
    itemToDrag = std::move(entry);
    onItemDragStartedEvent = std::move(startedEvent);
    onItemDragEndEvent = std::move(endEvent);
    GetObject()->SetName(fmt::format("{0}", ToString(itemToDrag->ItemType())));

    itemImage = GetObject()->Find("ItemImage");
    if (engine::SceneObject* image = itemImage.Get())
        if (auto* widget = image->GetComponent<engine::Image>()) widget->sprite = itemToDrag->Sprite();
    engine::SceneObject* timePanel = GetObject()->Find("TimePanel");
    itemsLeftText = GetObject()->Find("ItemsLeftText");
    timeToGrowText = timePanel ? timePanel->Find("TimeToGrowText") : nullptr;

    // A tile starts with both texts: a plant keeps its growing time, a feed its units left. The
    // reference to the removed one is reset so that nothing writes to it later.
    if (ProducibleItemsManager::IsPlant(itemToDrag->ItemType())) {
        if (engine::SceneObject* left = itemsLeftText.Get()) engine::Destroy(left);
        itemsLeftText.Reset();
        const int seconds = GetProducibleItemsManager().GetBedProducibleItem(itemToDrag->ItemType()).TimeToProduce;
        if (engine::SceneObject* text = timeToGrowText.Get())
            if (auto* widget = text->GetComponent<engine::Text>())
                widget->SetText(SecondsToStringConverter::Convert(static_cast<float>(seconds)));
    } else {
        if (timePanel) engine::Destroy(timePanel);
        timeToGrowText.Reset();
        if (engine::SceneObject* left = itemsLeftText.Get())
            if (auto* widget = left->GetComponent<engine::Text>())
                widget->SetText(std::to_string(itemToDrag->NumberOfItems()));
    }
    UpdateIsDraggable();
}

void ItemToDragController::UpdateIsDraggable() {
    // A crop passes whatever its count, a feed only with units left: feed at 0 is refused, at 1
    // accepted.
    isDraggable = itemToDrag &&
                  (ProducibleItemsManager::IsPlant(itemToDrag->ItemType()) || itemToDrag->NumberOfItems() > 0);
}

void ItemToDragController::OnBeginDrag(const engine::PointerEventData& /*eventData*/) {
    // Decided once per gesture, so OnDrag and OnEndDrag follow the answer given here.
    dragRefused = !isDraggable;
    if (dragRefused) return;
    isDragging = true;
    // The picture leaves the strip with the finger: drawn over the panel, not clipped by it.
    if (engine::SceneObject* image = itemImage.Get())
        for (auto* graphic : image->GetComponents<engine::Graphic>()) graphic->floating = true;
    if (onItemDragStartedEvent) onItemDragStartedEvent->Invoke(this);
}

void ItemToDragController::OnDrag(const engine::PointerEventData& eventData) {
    if (dragRefused || !isDragging) return;
    if (engine::SceneObject* image = itemImage.Get())
        if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetScreenPosition(eventData.position);
}

void ItemToDragController::OnEndDrag(const engine::PointerEventData& /*eventData*/) {
    if (dragRefused) {
        dragRefused = false;
        return;
    }
    EndDrag();
}

void ItemToDragController::Update() {
    // A second finger pauses planting and feeding without ending the drag.
    if (!isDragging || engine::Input::TouchCount() != 1) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::GetTouch(0).position);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return;
    const ProducibleItemType type = itemToDrag->ItemType();
    bool used = false;
    // Both conditions must hold, so a feed held over a bed still goes on to the feeder below.
    if (auto* bed = hit.object->GetComponent<BedController>(); bed && ProducibleItemsManager::IsPlant(type)) {
        used = bed->PlantIfCan(type);
        if (used) UIManager::RaisePlayerAction(GetObject()->GetScene(), PlayerAction::Planted, DraggableItemType::Bed);
    } else if (animalFeeder()) {
        // Animals' tap volumes are wider than the animals and overlap in a crowded pen: the first
        // one along the finger's ray that takes the feed gets it, not only the nearest.
        std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray);
        // Hits at 7, 3 and 5 are offered as 3, 5, 7; if 3 refuses and 5 accepts, 7 is not asked,
        // so one frame uses at most one unit.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
        for (const engine::RaycastHit& h : hits)
            if (h.object && (used = animalFeeder()(*h.object, type))) break;
    }
    if (used) OnItemUsed();
}

void ItemToDragController::OnItemUsed() {
    engine::Audio::Play("plant");
    // Seeds are unlimited.
    if (ProducibleItemsManager::IsPlant(itemToDrag->ItemType())) return;
    // The entry's count and the inventory drop together. With 1 unit left, the text shows 0, the
    // drag ends and the panel hides.
    --itemToDrag->numberOfItems;
    UpdateIsDraggable();
    if (engine::SceneObject* left = itemsLeftText.Get())
        if (auto* widget = left->GetComponent<engine::Text>()) widget->SetText(std::to_string(itemToDrag->NumberOfItems()));
    GetInventoryManager().DecreaseNumberOfItems(ToString(itemToDrag->ItemType()), 1);
    if (itemToDrag->NumberOfItems() <= 0) {
        EndDrag();
        GetUIManager().HidePlantingPanel();
    }
}

void ItemToDragController::EndDrag() {
    // The feed may run out before the finger lifts; the drag ends only once.
    if (!isDragging) return;
    // Cleared before the event, so a listener that leads back here, or the finger lifting later,
    // finds the drag already over.
    isDragging = false;
    if (onItemDragEndEvent) onItemDragEndEvent->Invoke();
    engine::Destroy(GetObject());
}

}  // namespace oatvale
