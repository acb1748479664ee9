#pragma once
#include <string>
#include <vector>

#include "game/core/ProducibleItemType.h"
#include "game/catalogue/InventoryItemBase.h"

namespace oatvale {

// One catalogue entry: how an item is produced, what it is worth and how it is shown.
class ProducibleItem : public InventoryItemBase {
public:
    ProducibleItem() = default;
    ProducibleItem(const ProducibleItem&) = default;
    ProducibleItem& operator=(const ProducibleItem&) = default;

    // The name of ProducibleType, e.g. "ApplePie"; the inventory key.
    std::string GetItemType() const override;

    // Seconds for one batch at improvement level 0.
    int TimeToProduce = 0;
    // Model template names; beds use them as growth stages, the last being the ripe crop.
    std::vector<std::string> Templates;
    ProducibleItemType ProducibleType = ProducibleItemType::Corn;
    int IncreaseOnCollection = 0;
    int XPForCollection = 0;
};

}  // namespace oatvale
