#pragma once
#include <string>

namespace oatvale {

// Anything that can be counted in the inventory and traded for coins.
class InventoryItemBase {
public:
    virtual ~InventoryItemBase() = default;

    // The inventory key of the item.
    virtual std::string GetItemType() const = 0;

    // Icon name; the interface resolves it to a sprite.
    std::string ItemSprite;
    int CoinsToSell = 0;
    int CoinsToBuy = 0;

protected:
    InventoryItemBase() = default;
    InventoryItemBase(const InventoryItemBase&) = default;
    InventoryItemBase& operator=(const InventoryItemBase&) = default;
};

}  // namespace oatvale
