#pragma once
#include <memory>

#include "engine/Ref.h"
#include "engine/Template.h"
#include "game/catalogue/ProducibleItem.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class OnItemSoldOrBought;

// One tile of the storage panel: an item's picture and how many are held. A touch that begins on
// the picture opens a sell panel for the item over the tile.
class InventoryItemPanelController : public FarmBehaviour {
public:
    InventoryItemPanelController();
    ~InventoryItemPanelController() override;

    // The sell panel; set in the template.
    const engine::Template* inventoryBuySellPanelTemplate = nullptr;

    void InitPanel(const ProducibleItem& producibleItem, std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtGlobalEvent);
    // Shows the inventory count of the tile's item.
    void UpdateNumberOfItems();

    const ProducibleItem& GetProducibleItem() const { return producibleItem; }
    engine::Image* ItemImage() const { return itemImage.Get(); }
    engine::Text* NumberOfItemsText() const { return numberOfItemsText.Get(); }
    const std::shared_ptr<OnItemSoldOrBought>& LocalEvent() const { return onItemSoldOrBoughtLocalEvent; }

    // Opens a further sell panel for the tile's item (what a touch on the picture does).
    engine::SceneObject* OpenSellPanel();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> numberOfItemsText;
    std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtGlobalEvent;
    std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtLocalEvent;
    ProducibleItem producibleItem;
};

}  // namespace oatvale
