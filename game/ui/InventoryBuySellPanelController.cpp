/*
 * Runs the trade panel for one inventory item: the player sets a quantity and sells it, or buys a
 * single unit. Awake finds the widgets and connects the buttons; InitPanel must then supply the
 * item before a trade can happen. The chosen quantity and the live inventory count drive
 * RefreshTexts, which rewrites the labels and decides which buttons respond. Sell and Buy hand the
 * trade to the player manager and finish in AfterTrade, which resets the quantity and tells the
 * listeners.
 */
#include "game/ui/InventoryBuySellPanelController.h"

#include "game/ui/CollectFeedbackController.h"

#include <fmt/format.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/services/LanguageManager.h"
#include "game/ui/OnItemSoldOrBought.h"
#include "game/ui/UIManager.h"

namespace oatvale {

namespace {

// Null when either the path or the component is missing; the widget's users test for that, so a
// panel lacking one widget still works.
template <class T>
T* Find(engine::SceneObject& under, const char* path) {
    engine::SceneObject* o = under.Find(path);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void InventoryBuySellPanelController::Awake() {
    engine::SceneObject& self = *GetObject();
    sellCoinsAmountText = Find<engine::Text>(self, kSellCoinsAmountPath);
    itemSprite = Find<engine::Image>(self, "ItemSprite");
    itemName = Find<engine::Text>(self, "ItemName");
    costAndNumberOfItemsText = Find<engine::Text>(self, kCostAndNumberPath);
    buyButton = Find<engine::Button>(self, kBuyButtonPath);
    buyCostText = Find<engine::Text>(self, kBuyCostPath);
    plusButton = Find<engine::Button>(self, "PlusSign");
    minusButton = Find<engine::Button>(self, "MinusSign");
    sellButton = Find<engine::Button>(self, kConfirmButtonPath);
    if (engine::Button* plus = plusButton.Get()) plus->onClick.AddListener([this] { Plus(); });
    if (engine::Button* minus = minusButton.Get()) minus->onClick.AddListener([this] { Minus(); });
    if (engine::Button* confirm = sellButton.Get()) confirm->onClick.AddListener([this] { Sell(); });
    if (engine::Button* buy = buyButton.Get()) buy->onClick.AddListener([this] { Buy(); });
    // Drawn over the tiles and over any sell panel opened before.
    self.SetAsLastSibling();
}

// The item must not be null, since its sprite, name and price are read without a check.
void InventoryBuySellPanelController::InitPanel(std::shared_ptr<const InventoryItemBase> item,
                                                std::shared_ptr<OnItemSoldOrBought> localEvent,
                                                std::shared_ptr<OnItemSoldOrBought> globalEvent) {
    inventoryItem = std::move(item);
    onItemSoldOrBoughtLocalEvent = std::move(localEvent);
    onItemSoldOrBoughtGlobalEvent = std::move(globalEvent);
    // Needs inventoryItem set first, as HeldNow counts that item. The panel starts by offering
    // everything held: with 5 held at 3 coins each it shows "3 x 5" and a total of 15, and plus is
    // disabled.
    numberOfItemsToSell = HeldNow();
    if (engine::Image* image = itemSprite.Get()) image->sprite = engine::SpriteLibrary::Find(inventoryItem->ItemSprite);
    if (engine::Text* name = itemName.Get()) name->SetText(LanguageManager::GetProducibleName(inventoryItem->GetItemType()));
    if (engine::Text* cost = buyCostText.Get()) cost->SetText(std::to_string(inventoryItem->CoinsToBuy));
    RefreshTexts();
}

// Asks the inventory each time instead of keeping a count, so changes made outside this panel are
// seen. Before InitPanel it gives 0.
int InventoryBuySellPanelController::HeldNow() {
    return inventoryItem ? GetInventoryManager().GetNumberOfItems(inventoryItem->GetItemType()) : 0;
}

void InventoryBuySellPanelController::RefreshTexts() {
    if (!inventoryItem) return;
    // Widened before multiplying: 50,000 units at 50,000 coins make 2,500,000,000, too much for a
    // 32-bit int.
    const int64_t total = int64_t{numberOfItemsToSell} * inventoryItem->CoinsToSell;
    if (engine::Text* text = sellCoinsAmountText.Get()) text->SetText(std::to_string(total));
    if (engine::Text* text = costAndNumberOfItemsText.Get())
        text->SetText(fmt::format("{0} x {1}", inventoryItem->CoinsToSell, numberOfItemsToSell));
    // Buying needs strictly more coins than the price. A control that would do nothing looks
    // disabled, and its tap is refused.
    if (engine::Button* buy = buyButton.Get())
        buy->SetInteractable(GetPlayerManager().CoinsAmount() > inventoryItem->CoinsToBuy);
    // The same limits that Plus, Minus and Sell test themselves. With 5 held, plus works at 4 (5
    // >= 5) and stops at 5 (5 >= 6 fails).
    if (engine::Button* plus = plusButton.Get()) plus->SetInteractable(HeldNow() >= numberOfItemsToSell + 1);
    if (engine::Button* minus = minusButton.Get()) minus->SetInteractable(numberOfItemsToSell > 1);
    if (engine::Button* sell = sellButton.Get()) sell->SetInteractable(numberOfItemsToSell > 0);
}

void InventoryBuySellPanelController::Plus() {
    // Checked again here because the method is public and the held count may have dropped since
    // the button was last refreshed.
    if (!inventoryItem || HeldNow() < numberOfItemsToSell + 1) return;
    ++numberOfItemsToSell;
    RefreshTexts();
}

void InventoryBuySellPanelController::Minus() {
    // Stops at 1, and leaves a quantity of 0 alone when nothing is held.
    if (numberOfItemsToSell - 1 <= 0) return;
    --numberOfItemsToSell;
    RefreshTexts();
}

void InventoryBuySellPanelController::Sell() {
    if (!inventoryItem || numberOfItemsToSell <= 0) return;
    // Taken before the sale so that the coin effect shows the balance's real change, not a price
    // worked out a second time.
    const int before = GetPlayerManager().CoinsAmount();
    GetPlayerManager().SellItems(*inventoryItem, numberOfItemsToSell);
    if (numberOfItemsToSell > 0)
        UIManager::RaisePlayerAction(GetObject()->GetScene(), PlayerAction::Sold, DraggableItemType::MainHouse);
    engine::Audio::Play("coins");
    // Without a rectangle or a screen centre only the effect is skipped; the sale stands.
    if (const auto* rect = GetObject()->GetComponent<engine::RectTransform>(); rect && rect->ScreenCenter())
        CollectFeedbackController::ShowCoins(*rect->ScreenCenter(), GetPlayerManager().CoinsAmount() - before);
    // Only now may the quantity be reset, since the steps above still use the number sold.
    AfterTrade();
    // Nothing left to sell: the panel has done its work.
    if (HeldNow() == 0) engine::Destroy(GetObject());
}

void InventoryBuySellPanelController::Buy() {
    // A refused purchase ends here, with no sound, refresh or event.
    if (!inventoryItem || !GetPlayerManager().BuyItems(*inventoryItem, 1)) return;
    engine::Audio::Play("coins");
    AfterTrade();
}

// The same refresh after either trade: the quantity becomes what is held now, then the tile's
// count and the storage total follow.
void InventoryBuySellPanelController::AfterTrade() {
    // Selling 2 of 5 leaves 3 held and selects all 3, not the earlier 2.
    numberOfItemsToSell = HeldNow();
    RefreshTexts();
    // Raised after the inventory has changed, so listeners that read it get the new count. Either
    // event may be absent.
    if (onItemSoldOrBoughtLocalEvent) onItemSoldOrBoughtLocalEvent->Invoke();
    if (onItemSoldOrBoughtGlobalEvent) onItemSoldOrBoughtGlobalEvent->Invoke();
}

void InventoryBuySellPanelController::Update() {
    // Only a lone finger can close the panel; frames with two or more touches are ignored.
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!touchHelper.IsTap(touch) || !TouchHelper::IsPointerOverUIObject()) return;
    // Taps on the panel's own buttons must not close it. A tap that lands on no widget at all was
    // already turned away above, so it leaves the panel open too.
    if (TouchHelper::IsTouchOverUIObjectOrItsChildren(*GetObject(), touch)) return;
    engine::Destroy(GetObject());
}

}  // namespace oatvale
