/*
 * Fills the storage panel with a grid of item tiles and keeps the grid, the counts and the total
 * up to date. Awake finds the named children, creates the tiles from the catalogue and gives them
 * one shared event; when that event is invoked, the total is summed again from the inventory.
 * LateUpdate repeats the layout when the holder's width changes, and Update closes the panel on a
 * touch outside it.
 */
#include "game/ui/StoragePanelController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"
#include "game/ui/InventoryItemPanelController.h"
#include "game/ui/OnItemSoldOrBought.h"
#include "game/ui/PanelDismissal.h"

namespace oatvale {

// The event exists from construction, so Awake can hand it to the tiles and GlobalEvent() is never
// null before that.
StoragePanelController::StoragePanelController() : onItemSoldOrBoughtGlobalEvent(std::make_shared<OnItemSoldOrBought>()) {}

StoragePanelController::~StoragePanelController() = default;

void StoragePanelController::Awake() {
    engine::SceneObject* self = GetObject();
    itemsHolder = self->Find(kItemsHolderPath);
    if (engine::SceneObject* total = self->Find(kTotalTextPath)) totalNumberOfItemsText = total->GetComponent<engine::Text>();
    if (engine::SceneObject* name = self->Find("PanelName")) panelName = name->GetComponent<engine::Text>();
    if (engine::SceneObject* close = self->Find("CloseButton")) {
        closeButton = close->GetComponent<engine::Button>();
        if (engine::Button* button = closeButton.Get()) button->onClick.AddListener([this] { Close(); });
    }
    // Without these two nothing can be shown, so a template set up wrongly fails here and not
    // later in the loop.
    if (!itemsHolder || !inventoryItemPanelTemplate)
        throw std::runtime_error("The storage panel has no items holder or tile template");

    for (const ProducibleItem& item : GetProducibleItemsManager().GetAllProducibleItems()) {
        engine::SceneObject* tile = self->GetScene().Instantiate(*inventoryItemPanelTemplate, itemsHolder.Get());
        auto* controller = tile->GetComponent<InventoryItemPanelController>();
        if (!controller) continue;
        // Named after its item, so a tile can be told from the others (scripts, the state dump).
        tile->SetName(item.GetItemType());
        controller->InitPanel(item, onItemSoldOrBoughtGlobalEvent);
        inventoryItemPanelControllers.push_back(controller);
    }
    ArrangeTiles();
    onItemSoldOrBoughtGlobalEvent->AddListener([this] { RefreshTotal(); });
}

// Rows of as many tiles as fit (tilesPerRow at most), left to right and top to bottom, centred in
// the holder.
void StoragePanelController::ArrangeTiles() {
    const int count = static_cast<int>(inventoryItemPanelControllers.size());
    if (count == 0 || tilesPerRow < 1) return;
    auto* first = inventoryItemPanelControllers.front()->GetObject()->GetComponent<engine::RectTransform>();
    if (!first) return;
    const engine::vec2 size = first->sizeDelta;
    const auto* holder = itemsHolder ? itemsHolder->GetComponent<engine::RectTransform>() : nullptr;
    // Remembered so that LateUpdate can tell when the width has changed; -1 means there was no
    // holder to measure.
    arrangedForWidth = holder ? holder->Size().x : -1;
    int perRow = tilesPerRow;
    // n tiles need n widths but only n - 1 gaps, so one gap is added to the room before dividing.
    // With tiles 96 wide and gaps of 8, a holder of 700 gives 708 / 104, cut to 6. The clamp keeps
    // at least one column however narrow the holder is.
    if (holder && size.x > 0)
        perRow = std::clamp(static_cast<int>((arrangedForWidth + tileSpacing) / (size.x + tileSpacing)), 1, tilesPerRow);
    const int columns = count < perRow ? count : perRow;
    // Rounds up, so that a last row that is not full still counts: 23 tiles at 10 per row make 3
    // rows.
    const int rows = (count + perRow - 1) / perRow;
    const float width = static_cast<float>(columns) * size.x + static_cast<float>(columns - 1) * tileSpacing;
    const float height = static_cast<float>(rows) * size.y + static_cast<float>(rows - 1) * tileSpacing;
    // The holder is as tall as the rows, with a margin, so that its viewport scrolls it when they
    // do not fit.
    if (auto* holderRect = itemsHolder ? itemsHolder->GetComponent<engine::RectTransform>() : nullptr)
        holderRect->sizeDelta.y = height + 2 * tileSpacing;
    for (int i = 0; i < count; ++i) {
        auto* rect = inventoryItemPanelControllers[static_cast<size_t>(i)]->GetObject()->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const float column = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        // Positions are tile centres measured from the holder's centre, y up. Ten columns of 96
        // with gaps of 8 are 1032 wide, so the centres run from -468 to 468 in steps of 104.
        rect->anchoredPosition = {-width / 2 + size.x / 2 + column * (size.x + tileSpacing),
                                  height / 2 - size.y / 2 - row * (size.y + tileSpacing)};
    }
}

void StoragePanelController::LateUpdate() {
    const auto* holder = itemsHolder ? itemsHolder->GetComponent<engine::RectTransform>() : nullptr;
    // The half-unit tolerance keeps tiny rounding differences from causing a new layout each
    // frame.
    if (holder && std::abs(holder->Size().x - arrangedForWidth) > 0.5f) ArrangeTiles();
}

void StoragePanelController::OnEnable() {
    // Counts are read again here because the total otherwise changes only when the shared event is
    // invoked.
    for (InventoryItemPanelController* tile : inventoryItemPanelControllers) tile->UpdateNumberOfItems();
    RefreshTotal();
}

void StoragePanelController::RefreshTotal() {
    int64_t total = 0;
    for (const auto& entry : GetInventoryManager().GetInventory()) total += entry.second;
    if (engine::Text* text = totalNumberOfItemsText.Get()) text->SetText(std::to_string(total));
}

void StoragePanelController::Update() {
    if (engine::Input::TouchCount() < 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (PanelDismissal::TouchBeganOutside(*GetObject(), touch)) Close();
}

void StoragePanelController::Close() { engine::Destroy(GetObject()); }

}  // namespace oatvale
