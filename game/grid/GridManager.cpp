/*
 * Keeps the farm's buildings, the cells they occupy and the count of each kind in step, from
 * spawning through confirmation to saving. A spawned building is snapped to the grid first, then
 * either becomes the one being dragged or, when loaded, is confirmed at once.
 * ConfirmAndAssignCellsForObject is where cells are marked and buildings counted together, and
 * RemoveSpawnedObject undoes both. The confirm button leads from there into DragAndDropComponent,
 * which saves the position and handles the purchase. A loaded building that does not fit stays
 * unmarked and uncounted until SettleSavedObject finds it a place.
 */
#include "game/grid/GridManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/core/GameSession.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/ObjectOnGridBase.h"
#include "game/grid/SavableProduction.h"
#include "game/core/PlayerActions.h"

namespace oatvale {

namespace {

constexpr engine::Color kRefusedColor{0.86f, 0.26f, 0.22f, 1};

// The box centre, not the pivot, is what the grid places on a target.
engine::vec3 BoundsCentreOf(const engine::SceneObject& building) {
    const auto* collider = building.GetComponent<engine::Collider>();
    if (!collider) throw std::runtime_error(fmt::format("{0} has no collision volume", building.Name()));
    return collider->Bounds_().center;
}

}  // namespace

// Built on first use, so callers need not wait for Start. The origin is the manager's position at
// that moment; moving the manager later does not shift the grid.
CustomGrid& GridManager::Grid() {
    if (!grid) grid.emplace(width, height, GetTransform().Position());
    return *grid;
}

void GridManager::Start() {
    if (engine::SceneObject* button = confirmButton.Get()) {
        if (auto* b = button->GetComponent<engine::Button>()) {
            b->onClick.AddListener([this] { OnConfirmClicked(); });
            b->clickSound = "";  // it answers with the build or the refusal sound
        }
        // Remembers the normal tint that Update and SetConfirmButtonEnabled return to. While it is
        // unset, Update leaves the button alone.
        if (auto* image = button->GetComponent<engine::Image>()) confirmButtonColor = image->color;
    }
    if (engine::SceneObject* button = cancelButton.Get())
        if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnCancelClicked(); });
    // A building may already have been registered by now, so the buttons follow the current state
    // instead of simply being hidden.
    SetConfirmButtonEnabled(currentlyDraggingObject.Get() != nullptr);
}

void GridManager::Update() {
    engine::SceneObject* building = currentlyDraggingObject.Get();
    engine::SceneObject* button = confirmButton.Get();
    if (!building || !button || !confirmButtonColor) return;
    // Checked every frame because the building can move at any time. The red button still takes
    // clicks, and OnConfirmClicked answers them with the refusal.
    if (auto* image = button->GetComponent<engine::Image>())
        image->color = Grid().CanPlaceObject(*building) ? *confirmButtonColor : kRefusedColor;
}

void GridManager::SetCurrentlyDraggingObject(engine::SceneObject* value) {
    // Only a replacement cancels the previous building. Null just clears the field, which lets
    // OnDraggingCancelled call back here without a loop.
    if (engine::SceneObject* previous = currentlyDraggingObject.Get(); previous && value) {
        if (auto* dragAndDrop = previous->GetComponent<DragAndDropComponent>()) dragAndDrop->OnDraggingCancelled();
    }
    SetConfirmButtonEnabled(value != nullptr);
    currentlyDraggingObject = value;
    if (value) {
        auto* dragAndDrop = value->GetComponent<DragAndDropComponent>();
        if (!dragAndDrop) throw std::runtime_error(fmt::format("{0} cannot be dragged", value->Name()));
        dragAndDrop->OnDraggingStarted();
    }
}

const engine::Template& GridManager::GetTemplate(DraggableItemType type) {
    return GetItemsToDropManager().GetItemToDropTemplate(type);
}

engine::SceneObject* GridManager::InstantiateOnGrid(DraggableItemType type, const engine::vec3& position,
                                                    std::shared_ptr<oatvale::Draggable> draggable) {
    const engine::Template& t = GetTemplate(type);
    engine::SceneObject* building = GetObject()->GetScene().Instantiate(t, position, engine::Identity());
    // If a step fails, the half-prepared building is destroyed before the error goes on, so none
    // is left standing under the grid without a caller that knows of it.
    try {
        auto* dragAndDrop = building->GetComponent<DragAndDropComponent>();
        if (!dragAndDrop) throw std::runtime_error(fmt::format("The {0} template has no DragAndDropComponent", t.Name()));
        // Without a record the component keeps its own fresh one, which has no Position and so
        // marks the building as an offer.
        if (draggable) dragAndDrop->SetDraggable(std::move(draggable));
        // Not just a label: DragAndDropComponent::Start reads the kind of a building without a
        // Position back from this name.
        building->SetName(ToString(type));
        building->SetParent(GetObject(), true);
        // Snaps the building only; counting it is left to ConfirmAndAssignCellsForObject.
        Grid().PlaceObjectOnGrid(*building);
    } catch (...) {
        engine::Destroy(building);
        throw;
    }
    return building;
}

engine::SceneObject* GridManager::SpawnObjectInLocation(DraggableItemType type, const engine::vec3& position,
                                                        bool fromGameLoad, std::shared_ptr<oatvale::Draggable> draggable) {
    engine::SceneObject* building = InstantiateOnGrid(type, position, std::move(draggable));
    // A loaded building is final at once. A new one is handed to the player and is neither marked
    // nor counted until confirmed.
    if (fromGameLoad) ConfirmAndAssignCellsForObject(*building, true);
    else SetCurrentlyDraggingObject(building);
    return building;
}

// The result of the search for free cells is not needed: if there is no room, the building is back
// in the middle of the view and is offered there with the confirm button red.
void GridManager::SpawnObjectInCameraCenter(DraggableItemType type) {
    engine::SceneObject* building =
        SpawnObjectInLocation(type, GetCameraController().GetPointOnTerrainInCameraCenter(), false, nullptr);
    // Offered where it can be put down at once, as near the middle of the view as there is room.
    if (offerOnFreeCellsNearViewCentre) MoveToFreeCellsNearby(*building);
}

// Tries every whole-cell shift up to `search` cells each way, nearest first. True leaves the
// building on the free cells found; false puts it back where it was. Nothing is marked in either
// case.
bool GridManager::MoveToFreeCellsNearby(engine::SceneObject& building, int search) {
    CustomGrid& g = Grid();
    if (g.CanPlaceObject(building)) return true;
    const engine::vec3 start = building.GetTransform().Position();
    std::vector<std::pair<int, int>> offsets;
    for (int dx = -search; dx <= search; ++dx)
        for (int dz = -search; dz <= search; ++dz) offsets.emplace_back(dx, dz);
    // Squared distance gives the same order as distance. The stable sort keeps ties in the order
    // they were made, so the result is repeatable: (0, 0), then (-1, 0), (0, -1), (0, 1), (1, 0),
    // then the diagonals.
    std::stable_sort(offsets.begin(), offsets.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    // Measured once, before any shift, so that all targets count from the same point. With cells
    // of size 1, a centre at x 10 and a shift of 2 give 12.
    const engine::vec3 centre = BoundsCentreOf(building);
    for (const auto& [dx, dz] : offsets) {
        // Each try begins from the place where the centre was measured, not from the last failed
        // one.
        building.GetTransform().SetPosition(start);
        const engine::vec3 target = centre + engine::vec3(static_cast<float>(dx), 0, static_cast<float>(dz)) * g.CellSize();
        // PlaceOnCell leaves the building standing when the footprint would leave the grid, and
        // the check after it would then judge the wrong place.
        if (!g.CanPlaceOnPosition(building, target)) continue;
        g.PlaceOnCell(building, target);
        if (g.CanPlaceObject(building)) return true;
    }
    building.GetTransform().SetPosition(start);
    return false;
}

void GridManager::PlaceOnCell(engine::SceneObject& building, const engine::vec3& positionToMoveCenterTo) {
    Grid().PlaceOnCell(building, positionToMoveCenterTo);
}

void GridManager::OnConfirmClicked() {
    engine::SceneObject* building = currentlyDraggingObject.Get();
    if (!building) return;
    if (!Grid().CanPlaceObject(*building)) {
        engine::Audio::Play("refuse");
        // A second shake started during the first would take the shifted button position as its
        // home and leave the button there.
        if (!shaking) StartRoutine(ShakeConfirmButton());
        return;
    }
    engine::Audio::Play("build");
    auto* dragAndDrop = building->GetComponent<DragAndDropComponent>();
    // A moved building frees its old cells before the new ones are marked. Moved from columns 4
    // and 5 to 5 and 6, it would lose column 5 again if the order were reversed. The record still
    // holds the old place here.
    if (const auto& position = dragAndDrop->GetDraggable()->Position)
        Grid().UnassignCellsForObject(*building, *position);
    ConfirmAndAssignCellsForObject(*building, false);
    // Comes after the cells and the count, because it overwrites the Position that both steps
    // read.
    dragAndDrop->OnPositionConfirmed();
    NotifyFarmChanged();  // a building moved; a bought one is paid for as well
    // Works from the local pointer: the call above may already have registered the next offered
    // building as the current one.
    PlayerActions::RaisePlayerAction(GetObject()->GetScene(), PlayerAction::BuildingPlaced,
                                 dragAndDrop->GetDraggable()->Type);
}

void GridManager::ConfirmAndAssignCellsForObject(engine::SceneObject& building, bool fromGameLoad) {
    Grid().AssignCellsForObject(building);
    const auto& draggable = building.GetComponent<DragAndDropComponent>()->GetDraggable();
    // Counts a building on its first confirmation, when it has no Position yet, and on loading,
    // when it has one but this count does not include it. A building merely moved has a Position
    // and is not counted twice.
    if (!draggable->Position || fromGameLoad) IncreaseNumberOfItems(draggable->Type, 1, fromGameLoad);
}

void GridManager::IncreaseNumberOfItems(DraggableItemType type, int increaseByNumber, bool fromGameLoad) {
    // A kind seen for the first time starts at 0. The check below therefore sees the count with
    // this building in it: with 3 allowed, the fourth one is reported as 4.
    const int count = countOfItems[type] += increaseByNumber;
    const int max = PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(type, GetPlayerManager().Level().LevelNumber);
    if (!enforceAllowance || count <= max) return;
    const std::string message = fmt::format(
        "Too many items on the grid at this level: currently there are {0} of {1}, but max number is {2}", count,
        ToString(type), max);
    // A loaded farm keeps its surplus building and only logs the error; anywhere else exceeding
    // the limit throws.
    if (!fromGameLoad) throw std::runtime_error(message);
    engine::Log::Error(message);
}

// Sets needsMoving when the building could not stand where it was saved or its cells are taken. It
// is then returned snapped but neither marked nor counted, so it claims no cells before
// SettleSavedObject moves it.
engine::SceneObject* GridManager::SpawnSavedObject(const std::shared_ptr<oatvale::Draggable>& draggable,
                                                   bool& needsMoving) {
    CustomGrid& g = Grid();
    const auto corners = g.GetGridBounds();
    const std::optional<engine::vec3>& saved = draggable->Position;
    // NaN has to be ruled out beforehand, as std::clamp would pass it through unchanged.
    const bool usable = saved && std::isfinite(saved->x) && std::isfinite(saved->y) && std::isfinite(saved->z);
    // Started inside the grid's outline: far away, the grid's own pull would work in floats too
    // coarse to land on a cell. Buildings stand at the grid's height.
    engine::vec3 start = g.GetGridCenterPosition();
    if (usable) {
        // Corners 0 and 2 are the bottom-left and top-right ones, so they hold the lowest and
        // highest x and z.
        start.x = std::clamp(saved->x, corners[0].x, corners[2].x);
        start.z = std::clamp(saved->z, corners[0].z, corners[2].z);
    }
    engine::SceneObject* building = InstantiateOnGrid(draggable->Type, start, draggable);
    try {
        // Snapping to whole cells moves a building by half a cell at most; more, and it was outside.
        constexpr float kSnap = 0.5f + 1e-3f;
        const engine::vec3 at = building->GetTransform().Position();
        // A pivot saved at x 12.3 that lands on 12 is accepted. On a grid reaching x 40, one saved
        // at 55 starts at 40, at least 15 away, and is marked for moving. The height must match
        // almost exactly, since snapping does not account for a difference there.
        const bool where = usable && std::abs(at.x - saved->x) <= kSnap && std::abs(at.z - saved->z) <= kSnap &&
                           std::abs(at.y - saved->y) <= 1e-3f;
        needsMoving = !where || !g.CanPlaceObject(*building);
        if (!needsMoving) ConfirmAndAssignCellsForObject(*building, true);
    } catch (...) {
        // InstantiateOnGrid cleans up after its own failures; from its return on, this function
        // must do so.
        engine::Destroy(building);
        throw;
    }
    return building;
}

// On false the building still stands there, unmarked and uncounted, and the caller has to deal
// with it.
bool GridManager::SettleSavedObject(engine::SceneObject& building) {
    CustomGrid& g = Grid();
    // The longer side as the search range reaches every column and row from any start: on a 40 by
    // 30 grid, 40 cells each way.
    if (!MoveToFreeCellsNearby(building, std::max(g.Width(), g.Height()))) return false;
    ConfirmAndAssignCellsForObject(building, true);
    // The record must take over the new place, because DragAndDropComponent::Start puts a building
    // at its recorded Position and saving writes that record.
    building.GetComponent<DragAndDropComponent>()->SaveCurrentPositionAndRotation();
    return true;
}

void GridManager::RemoveSpawnedObject(engine::SceneObject& building) {
    CustomGrid& g = Grid();
    const int id = building.GetInstanceID();
    bool marked = false;
    // Searches the whole grid by owner instead of working out the footprint, so it finds the cells
    // even if the building has been shifted since they were marked.
    g.ForEachCell([id, &marked](Cell& cell) {
        if (!cell.IsOccupied || cell.OccupiedById != id) return;
        cell.IsOccupied = false;
        cell.OccupiedById = -1;
        marked = true;
    });
    // Marked and counted go together: an unmarked building was never counted.
    if (const auto* dragAndDrop = building.GetComponent<DragAndDropComponent>(); dragAndDrop && marked) {
        const auto it = countOfItems.find(dragAndDrop->GetDraggable()->Type);
        if (it != countOfItems.end() && it->second > 0) --it->second;
    }
    engine::Destroy(&building);
}

// Uses find because operator[] would add an entry, which a const method cannot do; a kind never
// counted gives 0.
int GridManager::GetCurrentNumberOfItems(DraggableItemType type) const {
    const auto it = countOfItems.find(type);
    return it == countOfItems.end() ? 0 : it->second;
}

// Does not create the grid as Grid() does, but throws when nothing has built it yet.
engine::vec3 GridManager::GetObjectLeftBottomCellPosition(const engine::SceneObject& building) {
    if (!grid) throw std::runtime_error("The grid has not been created yet");
    Cell* cell = grid->GetObjectLeftBottomCell(building);
    if (!cell) throw std::runtime_error(fmt::format("{0} is not on the grid", building.Name()));
    return grid->GetLeftBottomCellWorldPosition(cell->X(), cell->Y());
}

bool GridManager::IsAnimalFarm(DraggableItemType type) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    // A kind without a catalogue entry is treated as no animal farm.
    return kind && kind->role == BuildingRole::AnimalFarm;
}

void GridManager::OnCancelClicked() {
    engine::SceneObject* building = currentlyDraggingObject.Get();
    if (!building) return;
    if (auto* dragAndDrop = building->GetComponent<DragAndDropComponent>()) dragAndDrop->OnDraggingCancelled();
    // Back to the farm as it was: leaving edit mode too, as the player's own switch would.
    GetGameManager().SetIsInEditMode(false);
}

void GridManager::SetConfirmButtonEnabled(bool enabled) {
    if (engine::SceneObject* button = confirmButton.Get()) {
        button->SetActive(enabled);
        // Update stops tinting once nothing is dragged, so a red left from the last drag is reset
        // here before the button is seen again.
        if (auto* image = button->GetComponent<engine::Image>(); image && confirmButtonColor)
            image->color = *confirmButtonColor;
    }
    if (engine::SceneObject* button = cancelButton.Get()) button->SetActive(enabled);
}

engine::Routine GridManager::ShakeConfirmButton() {
    auto* rect = confirmButton.Get() ? confirmButton.Get()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) co_return;
    shaking = true;
    // Each frame's shift is added to this fixed point, not to the last position, so shifts do not
    // add up.
    const engine::vec2 home = rect->anchoredPosition;
    constexpr float kSeconds = 0.35f;
    float t = 0;
    while (t < kSeconds) {
        // A sideways swing that fades out linearly. At t = 0.035 the sine is about 1 and a tenth
        // of the time has passed, so the button stands 14 * 0.9 = 12.6 to the right.
        rect->anchoredPosition = home + engine::vec2(14.0f * std::sin(t * 45.0f) * (1 - t / kSeconds), 0);
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    // The last frame's shift is rarely exactly zero, so the position is set back explicitly.
    rect->anchoredPosition = home;
    shaking = false;
}

namespace {

// A building's productions in save order. Null entries stand for a farm's children that produce
// nothing right now.
std::vector<SavableProduction*> ProducersOf(const engine::SceneObject& building, DraggableItemType type) {
    // A generator's cookings in queue order, from its queue: a collected one whose object is not
    // gone yet has no record left to save.
    if (const auto* controller = building.GetComponent<ObjectOnGridBase>())
        if (auto ordered = controller->OrderedProductions()) return *ordered;
    std::vector<SavableProduction*> producers;
    // A building that produces by itself has just this one entry; its children are not looked at.
    if (auto* own = building.GetComponent<SavableProduction>()) {
        producers.push_back(own);
        return producers;
    }
    // Only animal farms keep a place for an idle child, so that entries line up with children.
    // Three children with the second idle give producer, null, producer; for another kind the same
    // children give two entries.
    const bool animalFarm = GridManager::IsAnimalFarm(type);
    for (const auto& child : building.Children()) {
        // The placement marker is a child of the building during a drag and must not take up an
        // entry.
        if (child->Tag() == GridManager::kBuildingPartTag) continue;
        if (auto* producer = child->GetComponent<SavableProduction>()) producers.push_back(producer);
        else if (animalFarm) producers.push_back(nullptr);
    }
    return producers;
}

// Null means the building holds no states of its own, and the callers then ask its producers.
const std::vector<std::shared_ptr<ProducibleState>>* HeldStatesOf(const engine::SceneObject& building) {
    const auto* controller = building.GetComponent<ObjectOnGridBase>();
    return controller ? controller->HeldProducibleStates() : nullptr;
}

}  // namespace

// Works from the records, not from where the objects stand, so a placed building saved in mid-drag
// is written at its last confirmed position.
std::vector<std::shared_ptr<ObjectOnGridSaveData>> GridManager::SaveObjectsOnGrid(bool fromApplicationPause) {
    std::vector<std::shared_ptr<ObjectOnGridSaveData>> records;
    for (const auto& child : GetObject()->Children()) {
        auto* dragAndDrop = child->GetComponent<DragAndDropComponent>();
        if (!dragAndDrop) continue;
        std::shared_ptr<oatvale::Draggable> draggable = dragAndDrop->SaveDraggable();
        if (!draggable) continue;  // never confirmed

        auto record = std::make_shared<ObjectOnGridSaveData>();
        record->Draggable = draggable;
        // Held states take precedence: they are copied as they are, and no producer is asked.
        if (const auto* held = HeldStatesOf(*child)) {
            record->ProducibleStates = *held;
            records.push_back(std::move(record));
            continue;
        }
        const std::vector<SavableProduction*> producers = ProducersOf(*child, draggable->Type);
        // Creates the list even when there are no producers, so the record holds an empty list,
        // not an absent one.
        record->ProducibleStates.emplace();
        for (SavableProduction* producer : producers)
            record->ProducibleStates->push_back(producer ? producer->SaveState(fromApplicationPause) : nullptr);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace oatvale

namespace oatvale {

// Lists each occupied cell as an [x, y] pair, column by column: a building on columns 3 and 4 and
// rows 4 and 5 gives [3,4], [3,5], [4,4], [4,5] and a count of 4.
nlohmann::json GridManager::DumpGrid() {
    CustomGrid& g = Grid();
    int occupied = 0;
    nlohmann::json cells = nlohmann::json::array();
    g.ForEachCell([&](Cell& cell) {
        if (!cell.IsOccupied) return;
        ++occupied;
        cells.push_back({cell.X(), cell.Y()});
    });
    nlohmann::json counts = nlohmann::json::object();
    // Holds the kinds counted so far; one whose last building was removed still appears, with 0.
    for (const auto& [type, count] : countOfItems) counts[ToString(type)] = count;
    engine::SceneObject* dragged = currentlyDraggingObject.Get();
    return {{"width", g.Width()},
            {"height", g.Height()},
            {"occupiedCells", occupied},
            {"occupied", cells},
            {"counts", counts},
            {"dragging", dragged ? nlohmann::json(dragged->Path()) : nlohmann::json(nullptr)}};
}

namespace {

// Chooses between held states and producers the same way as SaveObjectsOnGrid, so that the two
// must be changed together.
nlohmann::json DumpBuildingStates(const engine::SceneObject& building, DraggableItemType type) {
    const auto* held = HeldStatesOf(building);
    if (!held) return SavableProduction::DumpStates(ProducersOf(building, type));
    nlohmann::json states = nlohmann::json::array();
    for (const auto& state : *held) states.push_back(SavableProduction::DumpRecord(state.get(), std::nullopt));
    return states;
}

}  // namespace

// Unlike saving, this also lists a building not yet confirmed, recognisable by its null Position.
nlohmann::json GridManager::DumpBuildings(const BuildingDumpExtra& addMore) const {
    nlohmann::json buildings = nlohmann::json::array();
    for (const auto& child : GetObject()->Children()) {
        const auto* dragAndDrop = child->GetComponent<DragAndDropComponent>();
        if (!dragAndDrop) continue;
        const oatvale::Draggable& d = *dragAndDrop->GetDraggable();
        nlohmann::json position = nullptr;
        if (d.Position) position = {d.Position->x, d.Position->y, d.Position->z};
        buildings.push_back({{"path", child->Path()},
                             {"Draggable", {{"Id", d.Id}, {"Type", ToString(d.Type)}, {"Position", position}, {"Level", d.Level}}},
                             {"states", DumpBuildingStates(*child, d.Type)}});
        // The callback gets the entry already in the list, so whatever it adds ends up in the
        // result; an empty callback is skipped.
        if (addMore) addMore(*child, buildings.back());
    }
    return buildings;
}

}  // namespace oatvale
