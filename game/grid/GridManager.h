#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "game/core/DraggableItemType.h"
#include "game/core/FarmBehaviour.h"
#include "game/grid/CustomGrid.h"
#include "game/save/Draggable.h"
#include "game/save/ObjectOnGridSaveData.h"

namespace engine {
class SceneObject;
}

namespace oatvale {

// The farm's grid: its object is the grid origin and the parent of every placed building. Spawns
// buildings from their templates, knows the one being dragged (and shows the confirm button while
// there is one), confirms placements, counts buildings against the level's allowance and turns
// the placed buildings into save records.
class GridManager : public FarmBehaviour {
public:
    // Children of a building with this tag (its model, its marker) are parts of the building
    // itself, never animals of a farm.
    static constexpr const char* kBuildingPartTag = "BuildingPart";

    // Scene settings.
    int width = 1;
    int height = 1;
    // The confirm button (an object carrying a button); shown exactly while a building is dragged.
    engine::Ref<engine::SceneObject> confirmButton;
    // The flat marker drawn under a dragged building.
    const engine::Template* DraggingObjectShadow = nullptr;

    // Created on first use at the manager's current world position.
    CustomGrid& Grid();

    engine::SceneObject* CurrentlyDraggingObject() const { return currentlyDraggingObject.Get(); }
    // Cancels the previous drag first when a new building is given, shows or hides the confirm
    // button, stores the value and starts the new building's drag.
    void SetCurrentlyDraggingObject(engine::SceneObject* value);

    void SpawnObjectInCameraCenter(DraggableItemType type);
    engine::SceneObject* SpawnObjectInLocation(DraggableItemType type, const engine::vec3& position, bool fromGameLoad,
                                               std::shared_ptr<oatvale::Draggable> draggable);
    void PlaceOnCell(engine::SceneObject& building, const engine::vec3& positionToMoveCenterTo);
    int GetCurrentNumberOfItems(DraggableItemType type) const;
    // World bottom-left corner of the building's bottom-left cell, at the grid's height.
    engine::vec3 GetObjectLeftBottomCellPosition(const engine::SceneObject& building);
    // One record per confirmed building, in child order.
    std::vector<std::shared_ptr<ObjectOnGridSaveData>> SaveObjectsOnGrid(bool fromApplicationPause);
    // The confirm button's listener: ignored while the dragged building may not stand where it is.
    void OnConfirmClicked();

    static bool IsAnimalFarm(DraggableItemType type);

    // The "grid" (with the occupied cells as [x, y] pairs in walk order) and "buildings" sections
    // of the state dump.
    nlohmann::json DumpGrid();
    nlohmann::json DumpBuildings() const;

protected:
    void Start() override;

private:
    void SetConfirmButtonEnabled(bool enabled);
    void ConfirmAndAssignCellsForObject(engine::SceneObject& building, bool fromGameLoad);
    void IncreaseNumberOfItems(DraggableItemType type, int increaseByNumber);
    const engine::Template& GetTemplate(DraggableItemType type);

    engine::Ref<engine::SceneObject> currentlyDraggingObject;
    std::map<DraggableItemType, int> countOfItems;
    std::optional<CustomGrid> grid;
};

}  // namespace oatvale
