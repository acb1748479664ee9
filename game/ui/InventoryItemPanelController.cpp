/*
 * Shows one stored item as a tile with picture and count, and opens a buy and sell panel when
 * touched. Awake creates an event private to this tile, and InitPanel supplies the item and an
 * event shared with the outside. Both events are handed to the opened panel, which raises them
 * after a trade; the private one brings control back here to refresh the count. Most of the work
 * lies in placing that panel: over the tile, inside the storage panel and off its close button.
 */
#include "game/ui/InventoryItemPanelController.h"

#include <string>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/TouchHelper.h"
#include "game/economy/InventoryManager.h"
#include "game/ui/InventoryBuySellPanelController.h"
#include "game/ui/OnItemSoldOrBought.h"
#include "game/ui/ScreenRects.h"

namespace oatvale {

namespace {

// How far to move a rectangle that stays inside `outer` so that it leaves `keepClear` uncovered:
// down below it if that still fits, else to its left.
engine::vec2 ShiftClearOf(const engine::Rect& inner, const engine::Rect& keepClear, const engine::Rect& outer) {
    if (!ScreenRects::Overlap(inner, keepClear)) return {0, 0};
    // Here y is the bottom edge and grows upward. A panel from 300 to 500 under a button starting
    // at 460 gets 460 - 500 = -40, so its top meets the button's lower edge.
    const engine::vec2 down{0, keepClear.y - (inner.y + inner.height)};
    // With that move the panel's bottom is at 260: fine if the outer bottom is 0, but if it is 280
    // the panel goes left until its right edge meets the button's left edge.
    if (ScreenRects::Moved(inner, down).y >= outer.y) return down;
    return {keepClear.x - (inner.x + inner.width), 0};
}

}  // namespace

InventoryItemPanelController::InventoryItemPanelController() = default;
InventoryItemPanelController::~InventoryItemPanelController() = default;

void InventoryItemPanelController::Awake() {
    if (engine::SceneObject* image = GetObject()->Find("ItemImage")) itemImage = image->GetComponent<engine::Image>();
    if (engine::SceneObject* text = GetObject()->Find("NumberOfItemsText"))
        numberOfItemsText = text->GetComponent<engine::Text>();
    // Made before any sell panel can be opened, because OpenSellPanel passes it on. Each tile has
    // its own, so a trade rewrites just this tile's count through it.
    onItemSoldOrBoughtLocalEvent = std::make_shared<OnItemSoldOrBought>();
    onItemSoldOrBoughtLocalEvent->AddListener([this] { UpdateNumberOfItems(); });
}

// Sets the picture but not the count, which stays as it was until UpdateNumberOfItems runs.
void InventoryItemPanelController::InitPanel(const ProducibleItem& item,
                                             std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtGlobal) {
    producibleItem = item;
    if (engine::Image* image = itemImage.Get()) image->sprite = engine::SpriteLibrary::Find(item.ItemSprite);
    onItemSoldOrBoughtGlobalEvent = std::move(onItemSoldOrBoughtGlobal);
}

void InventoryItemPanelController::UpdateNumberOfItems() {
    if (engine::Text* text = numberOfItemsText.Get())
        text->SetText(std::to_string(GetInventoryManager().GetNumberOfItems(producibleItem.GetItemType())));
}

void InventoryItemPanelController::Update() {
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // Only the frame in which the touch begins counts, so a finger resting on the tile does not
    // open a new panel every frame.
    if (touch.phase != engine::TouchPhase::Began || !TouchHelper::IsPointerOverUIObject()) return;
    // Anywhere on the tile: its picture, its count or the card around them.
    if (!TouchHelper::IsTouchOverUIObjectOrItsChildren(*GetObject(), touch)) return;
    OpenSellPanel();
}

engine::SceneObject* InventoryItemPanelController::OpenSellPanel() {
    // The tile's parent's parent's parent: the storage panel.
    engine::SceneObject* holder = GetObject()->Parent();
    engine::SceneObject* viewport = holder ? holder->Parent() : nullptr;
    engine::SceneObject* storagePanel = viewport ? viewport->Parent() : nullptr;
    // Null is returned, and nothing is created, if the tile is not nested three levels deep or has
    // no template.
    if (!storagePanel || !inventoryBuySellPanelTemplate) return nullptr;
    engine::SceneObject* panel = GetObject()->GetScene().Instantiate(*inventoryBuySellPanelTemplate, storagePanel);

    // Over the tile, moved only as far as it takes to stay inside the storage panel.
    auto* rect = panel->GetComponent<engine::RectTransform>();
    const auto* tileRect = GetObject()->GetComponent<engine::RectTransform>();
    const auto* storageRect = storagePanel->GetComponent<engine::RectTransform>();
    if (rect && tileRect) {
        const engine::Rect tile = tileRect->ScreenRect();
        // Starts at the tile's middle: a tile at x 100 and 80 wide gives 140.
        rect->SetScreenPosition({tile.x + tile.width * 0.5f, tile.y + tile.height * 0.5f});
        const float scale = rect->ScaleFactor();
        // The scale is a divisor below, so a zero scale skips the correction and leaves the panel
        // over the tile.
        if (storageRect && scale > 0) {
            const engine::Rect storage = storageRect->ScreenRect();
            // Worked out in screen pixels and applied once at the end. The close button test
            // therefore uses the rectangle as already moved inside the storage panel, not where it
            // stands now.
            engine::vec2 shift = ScreenRects::ShiftInside(rect->ScreenRect(), storage);
            // Never over the storage's close button, which a right-hand tile's panel would reach.
            if (engine::SceneObject* close = storagePanel->Find("CloseButton"))
                if (const auto* closeRect = close->GetComponent<engine::RectTransform>())
                    shift += ShiftClearOf(ScreenRects::Moved(rect->ScreenRect(), shift), closeRect->ScreenRect(), storage);
            // anchoredPosition is in canvas units, hence the division: 30 pixels at scale 1.5 are
            // 20 units.
            rect->anchoredPosition += engine::vec2{shift.x / scale, shift.y / scale};
        }
    }
    // The panel gets its own copy of the item, so it does not depend on the tile's.
    if (auto* sell = panel->GetComponent<InventoryBuySellPanelController>())
        sell->InitPanel(std::make_shared<ProducibleItem>(producibleItem), onItemSoldOrBoughtLocalEvent,
                        onItemSoldOrBoughtGlobalEvent);
    return panel;
}

}  // namespace oatvale
