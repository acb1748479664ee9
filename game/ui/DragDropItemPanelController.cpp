/*
 * Fills the planting panel with draggable items and decides when it closes. Show turns catalogue
 * entries and stock counts into shared ItemToDrag records, then makes one widget for each and
 * hands it the panel's two drag events. Those events come back to the listeners added in Awake,
 * which keep isDragging up to date. Update reads that flag to tell a touch that dismisses the
 * panel from a drag in progress.
 */
#include "game/ui/DragDropItemPanelController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/OnItemDragEndEvent.h"
#include "game/ui/OnItemDragStartedEvent.h"
#include "game/ui/PanelDismissal.h"

namespace oatvale {

// Both events exist from construction on, so Show can hand them out at any time. They are made
// here because make_shared needs the full types, which the header only declares.
DragDropItemPanelController::DragDropItemPanelController()
    : onItemDragStartedEvent(std::make_shared<OnItemDragStartedEvent>()),
      onItemDragEndEvent(std::make_shared<OnItemDragEndEvent>()) {}

DragDropItemPanelController::~DragDropItemPanelController() = default;

void DragDropItemPanelController::Awake() {
    onItemDragStartedEvent->AddListener([this](ItemToDragController* item) { OnItemToPlantDragStarted(item); });
    onItemDragEndEvent->AddListener([this] { OnItemToPlantDragEnd(); });
}

void DragDropItemPanelController::Show(std::optional<oatvale::StationType> type) {
    stationType = type;
    itemsToPlant.clear();
    ProducibleItemsManager& catalogue = GetProducibleItemsManager();
    InventoryManager& inventory = GetInventoryManager();
    auto addEntry = [&](ProducibleItemType itemType, const ProducibleItem& item) {
        // The stock is looked up by the item type's name and read once, when the panel is shown.
        itemsToPlant.push_back(std::make_shared<ItemToDrag>(itemType, engine::SpriteLibrary::Find(item.ItemSprite),
                                                            inventory.GetNumberOfItems(ToString(itemType))));
    };
    if (!stationType) {
        for (ProducibleItemType crop : ProducibleItemsManager::GetAllBedProducibleEnums())
            addEntry(crop, catalogue.GetBedProducibleItem(crop));
    } else {
        // Guards against a number cast to the enum that matches no station. Beyond this check the
        // type makes no difference: each defined station gets the same feeds.
        if (!IsDefined(*stationType))
            throw std::runtime_error(fmt::format("Unsupported station type -> {0}", ToString(*stationType)));
        for (ProducibleItemType feed : ProducibleItemsManager::GetAnimalFeedEnums())
            addEntry(feed, catalogue.GetProducibleItem(feed));
    }

    engine::SceneObject* holder = GetObject()->Find(kItemsHolderPath);
    if (!holder || !itemToDragPanel) throw std::runtime_error("The planting panel has no items holder or item template");
    for (const auto& entry : itemsToPlant) {
        engine::SceneObject* widget = GetObject()->GetScene().Instantiate(*itemToDragPanel, holder);
        if (auto* item = widget->GetComponent<ItemToDragController>())
            item->InitItem(entry, onItemDragStartedEvent, onItemDragEndEvent);
    }
}

void DragDropItemPanelController::Hide() { engine::Destroy(GetObject()); }

void DragDropItemPanelController::OnItemToPlantDragStarted(ItemToDragController* /*itemToDragController*/) {
    isDragging = true;
}

// Closes the panel however the drag ended, since the event carries no result.
void DragDropItemPanelController::OnItemToPlantDragEnd() {
    isDragging = false;
    Hide();
}

void DragDropItemPanelController::Update() {
    // Needs exactly one finger. During a drag the outside check is skipped, as the end of the drag
    // closes the panel.
    if (engine::Input::TouchCount() != 1 || isDragging) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (PanelDismissal::TouchBeganOutside(*GetObject(), touch)) Hide();
}

}  // namespace oatvale
