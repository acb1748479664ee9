#pragma once
#include <memory>

#include "engine/Ref.h"
#include "game/camera/TouchHelper.h"
#include "game/core/FarmBehaviour.h"
#include "game/catalogue/InventoryItemBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace oatvale {

class OnItemSoldOrBought;

// The small panel over a storage tile: choose how many units to sell with plus and minus, see the
// price, sell; or buy one unit at a time. It stays open after a sale or a purchase and closes
// when a tap lands on another widget.
class InventoryBuySellPanelController : public FarmBehaviour {
public:
    static constexpr const char* kSellCoinsAmountPath = "SellPanel/SellCoinsAmount";
    static constexpr const char* kConfirmButtonPath = "SellPanel/ConfirmButton";
    static constexpr const char* kCostAndNumberPath = "CostAndNumberOfItemsPanel/CostAndNumberOfItemsText";
    static constexpr const char* kBuyButtonPath = "BuyPanel/BuyButton";
    static constexpr const char* kBuyCostPath = "BuyPanel/BuyButton/BuyCostText";

    void InitPanel(std::shared_ptr<const InventoryItemBase> inventoryItem,
                   std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtLocalEvent,
                   std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtGlobalEvent);

    // The buttons' actions.
    void Plus();
    void Minus();
    void Sell();
    // One unit for its buy price, when the player has more coins than that.
    void Buy();

    int NumberOfItemsToSell() const { return numberOfItemsToSell; }
    engine::Text* SellCoinsAmountText() const { return sellCoinsAmountText.Get(); }
    engine::Text* CostAndNumberOfItemsText() const { return costAndNumberOfItemsText.Get(); }
    engine::Text* ItemName() const { return itemName.Get(); }
    engine::Button* BuyButton() const { return buyButton.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    int HeldNow();
    void RefreshTexts();
    void AfterTrade();

    engine::Ref<engine::Text> sellCoinsAmountText;
    std::shared_ptr<const InventoryItemBase> inventoryItem;
    int numberOfItemsToSell = 0;
    engine::Ref<engine::Image> itemSprite;
    std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtLocalEvent;
    std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtGlobalEvent;
    TouchHelper touchHelper;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> costAndNumberOfItemsText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> plusButton;
    engine::Ref<engine::Button> minusButton;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Text> buyCostText;
};

}  // namespace oatvale
