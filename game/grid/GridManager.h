#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "game/core/DraggableItemType.h"
#include "game/core/PlacedBuildings.h"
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
class GridManager : public PlacedBuildings {
public:
    // Children of a building with this tag (its model, its marker) are parts of the building
    // itself, never animals of a farm.
    static constexpr const char* kBuildingPartTag = "BuildingPart";

    // Scene settings.
    int width = 1;
    int height = 1;
    // The confirm button (an object carrying a button); shown exactly while a building is dragged.
    engine::Ref<engine::SceneObject> confirmButton;
    // Beside it: puts the dragged building away (never confirmed) or back (moved); shown with it.
    engine::Ref<engine::SceneObject> cancelButton;
    // A bought building (and the next one offered after a confirm) goes on the free cells nearest
    // the middle of the view; off, it is offered right at the middle, on top of the one just placed.
    bool offerOnFreeCellsNearViewCentre = false;
    // The flat marker drawn under a dragged building.
    const engine::Template* DraggingObjectShadow = nullptr;
    // Off only in fixtures that measure farms larger than any level allows; the game keeps it on.
    bool enforceAllowance = true;

    // Created on first use at the manager's current world position.
    CustomGrid& Grid();

    engine::SceneObject* CurrentlyDraggingObject() const { return currentlyDraggingObject.Get(); }
    // Cancels the previous drag first when a new building is given, shows or hides the confirm
    // button, stores the value and starts the new building's drag.
    void SetCurrentlyDraggingObject(engine::SceneObject* value);

    void SpawnObjectInCameraCenter(DraggableItemType type);
    engine::SceneObject* SpawnObjectInLocation(DraggableItemType type, const engine::vec3& position, bool fromGameLoad,
                                               std::shared_ptr<oatvale::Draggable> draggable);
    // A saved building as a load places it: where its record says, marked and counted. Where that
    // is outside the grid, on cells already taken or nowhere (no usable position), it comes back
    // unmarked with `needsMoving` set, for SettleSavedObject once every building that stands where
    // it was has its cells.
    engine::SceneObject* SpawnSavedObject(const std::shared_ptr<oatvale::Draggable>& draggable, bool& needsMoving);
    // Puts such a building on the free cells of its size nearest to where it is (the grid's middle
    // when it had no position), marks and counts it, and its record then holds the new place;
    // false, and it stays unmarked, when no cells of its size are free.
    bool SettleSavedObject(engine::SceneObject& building);
    // Takes a building spawned by a load back out: its cells are freed and its count lowered now,
    // the object itself goes at the end of the frame.
    void RemoveSpawnedObject(engine::SceneObject& building);
    void PlaceOnCell(engine::SceneObject& building, const engine::vec3& positionToMoveCenterTo);
    int GetCurrentNumberOfItems(DraggableItemType type) const override;
    // World bottom-left corner of the building's bottom-left cell, at the grid's height.
    engine::vec3 GetObjectLeftBottomCellPosition(const engine::SceneObject& building);
    // One record per confirmed building, in child order.
    std::vector<std::shared_ptr<ObjectOnGridSaveData>> SaveObjectsOnGrid(bool fromApplicationPause);
    // The confirm button's listener: refused (a sound and a shake of the button) while the dragged
    // building may not stand where it is.
    void OnConfirmClicked();
    // The cancel button's listener.
    void OnCancelClicked();
    // Slides a building to the free cells nearest its place, looking up to `search` cells away;
    // false (and it stays put) when none are free.
    bool MoveToFreeCellsNearby(engine::SceneObject& building, int search = kFreeCellsSearch);
    static constexpr int kFreeCellsSearch = 12;

    static bool IsAnimalFarm(DraggableItemType type);

    // The "grid" (with the occupied cells as [x, y] pairs in walk order) and "buildings" sections
    // of the state dump.
    nlohmann::json DumpGrid();
    // `addMore` adds what folders above the grid know of a building (its health) to its entry.
    using BuildingDumpExtra = std::function<void(const engine::SceneObject& building, nlohmann::json& entry)>;
    nlohmann::json DumpBuildings(const BuildingDumpExtra& addMore = nullptr) const;

protected:
    void Start() override;
    // The confirm button shows whether the dragged building may be put down where it is.
    void Update() override;

private:
    // A building of the kind from its template, a child of the grid, brought inside it and snapped
    // to whole cells; nothing is marked yet. Nothing is left behind when it fails.
    engine::SceneObject* InstantiateOnGrid(DraggableItemType type, const engine::vec3& position,
                                           std::shared_ptr<oatvale::Draggable> draggable);
    void SetConfirmButtonEnabled(bool enabled);
    engine::Routine ShakeConfirmButton();
    void ConfirmAndAssignCellsForObject(engine::SceneObject& building, bool fromGameLoad);
    // Past the level's allowance a load only logs: the allowance limits buying, and a farm that
    // has more is rebuilt whole.
    void IncreaseNumberOfItems(DraggableItemType type, int increaseByNumber, bool fromGameLoad);
    const engine::Template& GetTemplate(DraggableItemType type);

    engine::Ref<engine::SceneObject> currentlyDraggingObject;
    std::optional<engine::Color> confirmButtonColor;  // as the scene made it
    bool shaking = false;
    std::map<DraggableItemType, int> countOfItems;
    std::optional<CustomGrid> grid;
};

}  // namespace oatvale
