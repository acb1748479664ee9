#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Template.h"
#include "game/core/FarmBehaviour.h"
#include "game/core/StationType.h"
#include "game/ui/ItemToDrag.h"

namespace oatvale {

class ItemToDragController;
class OnItemDragEndEvent;
class OnItemDragStartedEvent;

// The planting panel: a strip of crops for a bed, or of feeds for an animal farm. Closes when a
// drag out of it ends, or when a touch begins outside it while nothing is dragged.
class DragDropItemPanelController : public FarmBehaviour {
public:
    DragDropItemPanelController();
    ~DragDropItemPanelController() override;

    // The widget of one item; set in the template.
    const engine::Template* itemToDragPanel = nullptr;

    // Absent station type: the crops of a bed; present: the feeds of an animal farm.
    void Show(std::optional<StationType> stationType);
    void Hide();
    void OnItemToPlantDragStarted(ItemToDragController* itemToDragController);

    bool IsDragging() const { return isDragging; }
    const std::vector<std::shared_ptr<ItemToDrag>>& ItemsToPlant() const { return itemsToPlant; }
    const std::optional<oatvale::StationType>& GetStationType() const { return stationType; }

    // Where the item widgets go, below the panel.
    static constexpr const char* kItemsHolderPath = "TopPanel/ItemsViewport/ItemsHolder";

protected:
    void Awake() override;
    void Update() override;

private:
    void OnItemToPlantDragEnd();

    std::shared_ptr<OnItemDragStartedEvent> onItemDragStartedEvent;
    std::shared_ptr<OnItemDragEndEvent> onItemDragEndEvent;
    bool isDragging = false;
    std::vector<std::shared_ptr<ItemToDrag>> itemsToPlant;
    std::optional<oatvale::StationType> stationType;
};

}  // namespace oatvale
