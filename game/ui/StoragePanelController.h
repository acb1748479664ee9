#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Template.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace oatvale {

class InventoryItemPanelController;
class OnItemSoldOrBought;

// The storage panel a tap on the main house opens: one tile per catalogue item with its picture
// and count, and the total number of units held. It fills itself when created, reads the counts
// again whenever it becomes active, and closes when a touch begins anywhere but on it.
class StoragePanelController : public FarmBehaviour {
public:
    StoragePanelController();
    ~StoragePanelController() override;

    // One tile; set in the template.
    const engine::Template* inventoryItemPanelTemplate = nullptr;
    // Tiles per row of the grid they are laid out in at most (fewer when the holder is narrower),
    // and the room between them (canvas units).
    int tilesPerRow = 10;
    float tileSpacing = 8;

    static constexpr const char* kItemsHolderPath = "ItemsViewport/InventoryItemsHolder";
    static constexpr const char* kTotalTextPath = "CapacityPanel/TotalNumberOfItemsText";

    const std::vector<InventoryItemPanelController*>& Tiles() const { return inventoryItemPanelControllers; }
    engine::Text* TotalNumberOfItemsText() const { return totalNumberOfItemsText.Get(); }
    const std::shared_ptr<OnItemSoldOrBought>& GlobalEvent() const { return onItemSoldOrBoughtGlobalEvent; }

    // Destroys the panel with its tiles and any open sell panel.
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The holder's width follows the screen: the grid is laid out again when it changes.
    void LateUpdate() override;

private:
    void RefreshTotal();
    void ArrangeTiles();

    engine::Ref<engine::SceneObject> itemsHolder;
    std::vector<InventoryItemPanelController*> inventoryItemPanelControllers;
    engine::Ref<engine::Text> totalNumberOfItemsText;
    std::shared_ptr<OnItemSoldOrBought> onItemSoldOrBoughtGlobalEvent;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> panelName;
    float arrangedForWidth = -1;
};

}  // namespace oatvale
