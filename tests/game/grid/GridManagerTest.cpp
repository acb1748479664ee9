/*
 * Exercises the life of a building on the grid: spawned, picked up, moved, confirmed, cancelled,
 * saved and loaded again. Most tests start from New, which leaves a building picked up and unpaid,
 * or from Placed, which puts a saved one straight onto its cells. They then drive the grid manager
 * directly and compare the cells held, the counts, the coins, the confirm button and edit mode. A
 * frame is run first where a marker colour or a destroyed object is looked at, since neither is
 * checked right after the call. The last part feeds hand-made records through the loading calls,
 * including ones that cannot stand where they say.
 */
#include <limits>
#include <memory>
#include <optional>

#include "game/grid/ObjectOnGridBase.h"
#include "game/production/ProducibleBase.h"
#include "tests/game/grid/GridFixture.h"

namespace grid_test {
namespace {

// A production that only answers its record when saved.
class SavedProduction : public oatvale::ProducibleBase {
public:
    // The record goes in the way a loaded one does, so a test can compare the pointer that a save
    // returns with the pointer it made itself.
    explicit SavedProduction(std::shared_ptr<oatvale::ProducibleState> state) { LoadProducible(std::move(state)); }

protected:
    // These hooks are empty on purpose: the subclass adds no reaction of its own to frames,
    // touches or ripeness, so a record can be followed by its pointer alone.
    void OnStationDestroyed() override {}
    void ChildOnBeginStart() override {}
    void OnTouchWhenReady(const engine::Touch&) override {}
    void OnTouchWhenNotReady(const engine::Touch&) override {}
    void ChildUpdate() override {}
    void OnReady(bool) override {}
};

using GridManagerTest = GridFixture;

// Cells are worked out from the centre: a bed is 2 cells wide, so at 5 it covers 4 and 5, which is
// Square(4, 4, 2) counted from the lowest corner. The bed costs 40 of the 1150 starting coins,
// leaving 1110, and that is enough to offer another.
TEST_F(GridManagerTest, ANewBuildingConfirmedOnFreeCellsIsMarkedCountedPaidAndTheNextOneOffered) {
    engine::SceneObject* bed = New(DraggableItemType::Bed, {5, 0, 5});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), bed);
    EXPECT_TRUE(confirmButton->ActiveSelf());
    EXPECT_TRUE(gameManager->IsInEditMode());
    EXPECT_EQ(bed->Name(), "Bed");
    EXPECT_EQ(bed->Parent(), gridManager->GetObject());
    EXPECT_EQ(bed->GetTransform().Position(), vec3(5, 0.5f, 5));  // lifted while picked up
    Frame();
    EXPECT_EQ(Drag(bed).GetDraggable()->Type, DraggableItemType::Bed);  // read from the name
    EXPECT_EQ(MarkerColour(bed), kGreen);

    // No frame runs between this call and the checks down to the next bed's, so marking, counting,
    // paying, dropping the shadow and offering the next building must be finished when the call
    // returns.
    gridManager->OnConfirmClicked();
    EXPECT_EQ(CellsOf(bed), Square(4, 4, 2));
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::Bed), 1);
    EXPECT_EQ(player->CoinsAmount(), 1150 - 40);
    ASSERT_TRUE(Drag(bed).GetDraggable()->Position);
    EXPECT_EQ(*Drag(bed).GetDraggable()->Position, vec3(5, 0, 5));
    EXPECT_EQ(Drag(bed).Shadow(), nullptr);
    EXPECT_FALSE(Drag(bed).DraggingInProgress());

    // Coins and allowance suffice: the next bed is offered on top of this one, picked up.
    engine::SceneObject* next = gridManager->CurrentlyDraggingObject();
    // An assertion that stops the test, because the lines below dereference the pointer.
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, bed);
    EXPECT_EQ(next->Name(), "Bed");
    EXPECT_EQ(next->GetTransform().Position(), vec3(5, 0.5f, 5));
    EXPECT_TRUE(confirmButton->ActiveSelf());
    EXPECT_TRUE(gameManager->IsInEditMode());
    Frame();
    EXPECT_EQ(MarkerColour(next), kRed);  // it stands on the bed just placed

    // Confirming it there is ignored: it stays picked up, nothing is marked or paid.
    gridManager->OnConfirmClicked();
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), next);
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::Bed), 1);
    EXPECT_EQ(player->CoinsAmount(), 1110);
    EXPECT_EQ(OccupiedCells(), 4);
}

// With 60 coins the first bed leaves 60 - 40 = 20, less than the 40 a second one costs. The
// allowance is not what ends it here; the next test covers that.
TEST_F(GridManagerTest, WithoutCoinsForTheNextOneEditModeEnds) {
    player->LoadPlayerProgress(oatvale::PlayerProgress{0, 60});
    engine::SceneObject* bed = New(DraggableItemType::Bed, {5, 0, 5});
    Frame();
    gridManager->OnConfirmClicked();
    EXPECT_EQ(player->CoinsAmount(), 20);
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(confirmButton->ActiveSelf());
    EXPECT_FALSE(gameManager->IsInEditMode());
    // The height of 0.5 that a picked-up building has is gone again once it is confirmed.
    EXPECT_EQ(bed->GetTransform().Position(), vec3(5, 0, 5));
    EXPECT_EQ(bed->GetComponent<oatvale::ProducibleBase>(), nullptr);  // a bed waits for a crop
}

// The tree costs 200, so 1150 - 200 = 950 coins remain and would pay for a second one. Edit mode
// can therefore end here through the allowance of one and not through lack of money.
TEST_F(GridManagerTest, WithTheAllowanceUsedUpEditModeEnds) {
    engine::SceneObject* tree = New(DraggableItemType::PearTree, {9, 0, 9});  // one pear tree at level 1
    Frame();
    gridManager->OnConfirmClicked();
    EXPECT_EQ(player->CoinsAmount(), 950);
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(gameManager->IsInEditMode());
    EXPECT_EQ(CellsOf(tree), Square(8, 8, 2));
    EXPECT_NE(tree->GetComponent<oatvale::ProducibleBase>(), nullptr);  // a bought tree starts producing
}

// The house is 4 cells wide, so its columns go from 8-11 to 9-12 and share 9-11. Its old cells
// must not count as an obstacle to itself, yet column 8 has to be free afterwards.
TEST_F(GridManagerTest, MovingAPlacedBuildingOntoItsOwnOldCellsFreesTheOldAndMarksTheNew) {
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    EXPECT_EQ(CellsOf(house), Square(8, 8, 4));
    gridManager->SetCurrentlyDraggingObject(house);
    gridManager->PlaceOnCell(*house, {11, 0, 10});  // one cell right, still over three old columns
    EXPECT_TRUE(Grid().CanPlaceObject(*house));
    gridManager->OnConfirmClicked();
    EXPECT_EQ(CellsOf(house), Square(9, 8, 4));
    // 16 is 4 x 4: old cells left marked would raise the total, and freeing the old ones after
    // marking the new would lower it.
    EXPECT_EQ(OccupiedCells(), 16);
    EXPECT_EQ(Grid().GetCell(8, 8).OccupiedById, -1);
    EXPECT_EQ(*Drag(house).GetDraggable()->Position, vec3(11, 0, 10));
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::MainHouse), 1);
    EXPECT_EQ(player->CoinsAmount(), 1150);
    EXPECT_TRUE(gameManager->IsInEditMode());  // a move leaves edit mode on
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
}

// At (8, 8) the bed would cover cells 7 and 8 each way, and the house starts at 8, so a single
// shared cell is enough to refuse. The bed stays picked up while its old cells and its recorded
// position remain, so it can still be put back.
TEST_F(GridManagerTest, ConfirmingOverAnotherBuildingChangesNothing) {
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    engine::SceneObject* bed = Placed(DraggableItemType::Bed, {3, 0, 3});
    gridManager->SetCurrentlyDraggingObject(bed);
    gridManager->PlaceOnCell(*bed, {8, 0, 8});  // its top-right cell (8, 8) is the house's
    gridManager->OnConfirmClicked();
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), bed);
    EXPECT_TRUE(confirmButton->ActiveSelf());
    // Cells belong to the place last confirmed, not to where the object hangs now, so a moved
    // building keeps its old ones reserved.
    EXPECT_EQ(CellsOf(bed), Square(2, 2, 2));
    EXPECT_EQ(CellsOf(house), Square(8, 8, 4));
    EXPECT_EQ(*Drag(bed).GetDraggable()->Position, vec3(3, 0, 3));
}

// An unconfirmed building has no earlier place to go back to, so it is destroyed when another one
// is spawned. It is held through a Ref because the test still asks about it after the frame that
// removes it.
TEST_F(GridManagerTest, SpawningWhileANewBuildingIsDraggedRemovesTheFirst) {
    engine::Ref<engine::SceneObject> first = New(DraggableItemType::Bed, {5, 0, 5});
    engine::SceneObject* second = New(DraggableItemType::Kitchen, {20, 0, 20});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), second);
    EXPECT_TRUE(confirmButton->ActiveSelf());
    Frame();
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Drag(second).DraggingInProgress());
    EXPECT_NE(Drag(second).Shadow(), nullptr);
}

// Unlike a new building, a placed one has a recorded position, and being displaced by another
// pick-up sends it back there: from (5, 7) to (3, 3). No confirm is called, so the detour must
// leave no trace.
TEST_F(GridManagerTest, PickingUpAnotherBuildingPutsTheMovedOneBack) {
    engine::SceneObject* a = Placed(DraggableItemType::Bed, {3, 0, 3});
    engine::SceneObject* b = Placed(DraggableItemType::Bed, {9, 0, 3});
    gridManager->SetCurrentlyDraggingObject(a);
    gridManager->PlaceOnCell(*a, {5, 0, 7});
    gridManager->SetCurrentlyDraggingObject(b);
    EXPECT_EQ(a->GetTransform().Position(), vec3(3, 0, 3));
    EXPECT_FALSE(Drag(a).DraggingInProgress());
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), b);
    EXPECT_TRUE(gameManager->IsInEditMode());  // b's pick-up switched it on again
}

// Placed goes the way of a load: no pick-up, no confirm button, and the cells and count are right
// without a frame in between.
TEST_F(GridManagerTest, LoadedBuildingsAreMarkedAndCountedAtOnceAndTooManyIsLogged) {
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(confirmButton->ActiveSelf());
    EXPECT_FALSE(Drag(house).DraggingInProgress());
    EXPECT_EQ(CellsOf(house), Square(8, 8, 4));
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::MainHouse), 1);
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::Turret), 0);
    EXPECT_TRUE(engine::Log::Errors().empty());

    // The allowance limits buying; a farm saved with more than it allows is rebuilt whole.
    engine::SceneObject* second = Placed(DraggableItemType::MainHouse, {20, 0, 20});
    EXPECT_EQ(CellsOf(second), Square(18, 18, 4));
    // The first house was checked to log nothing, so this single entry belongs to the second. The
    // building is kept all the same: refusing it would lose part of the player's saved farm.
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_EQ(engine::Log::Errors().back(),
              "Too many items on the grid at this level: currently there are 2 of MainHouse, but max number is 1");
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::MainHouse), 2);
}

// Entries of a farm are matched to its animals by position, so an animal without a production must
// give a null entry and not be skipped. Here three chickens give egg-1, null, egg-2; dropping the
// gap would hand egg-2 to the second chicken on the next load.
TEST_F(GridManagerTest, SavedRecordsSkipUnconfirmedBuildingsAndKeepAFarmsEmptyEntries) {
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    engine::SceneObject* farm = Placed(DraggableItemType::ChickenFarm, {20, 0, 20});
    engine::SceneObject* bed = Placed(DraggableItemType::Bed, {3, 0, 3});
    New(DraggableItemType::Kitchen, {25, 0, 5});  // never confirmed
    gridManager->SetCurrentlyDraggingObject(farm);  // a marker child appears under the farm
    Frame();
    ASSERT_NE(Drag(farm).Shadow(), nullptr);

    auto egg = std::make_shared<oatvale::ProducibleState>("egg-1");
    auto egg2 = std::make_shared<oatvale::ProducibleState>("egg-2");
    farm->CreateChild("Chicken")->AddComponent<SavedProduction>(egg);
    farm->CreateChild("Chicken");  // fed nothing yet
    farm->CreateChild("Chicken")->AddComponent<SavedProduction>(egg2);
    auto corn = std::make_shared<oatvale::ProducibleState>("corn-1");
    bed->AddComponent<SavedProduction>(corn);
    bed->CreateChild("Crop")->AddComponent<SavedProduction>(egg);  // the bed's own one is taken alone

    // Four buildings were spawned and three records come back, in the order in which they were
    // placed, which the indexes below rely on.
    const auto records = gridManager->SaveObjectsOnGrid(false);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->Draggable, Drag(house).GetDraggable());
    // A building without productions has an empty list, not a missing one.
    EXPECT_EQ(records[0]->ProducibleStates->size(), 0u);
    ASSERT_EQ(records[1]->ProducibleStates->size(), 3u);  // one per animal; the marker is no animal
    EXPECT_EQ((*records[1]->ProducibleStates)[0], egg);
    EXPECT_EQ((*records[1]->ProducibleStates)[1], nullptr);
    EXPECT_EQ((*records[1]->ProducibleStates)[2], egg2);
    ASSERT_EQ(records[2]->ProducibleStates->size(), 1u);
    EXPECT_EQ((*records[2]->ProducibleStates)[0], corn);
}

// The cancel is sent to the building's own drag component, and the manager must hear of it at
// once: the current object and the button are checked before a frame runs, the destroyed object
// after one.
TEST_F(GridManagerTest, CancelledNewBuildingLeavesNoRecord) {
    engine::Ref<engine::SceneObject> bed = New(DraggableItemType::Bed, {5, 0, 5});
    Drag(bed.Get()).OnDraggingCancelled();
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(confirmButton->ActiveSelf());
    EXPECT_TRUE(gameManager->IsInEditMode());  // cancelling a new building leaves edit mode as it was
    Frame();
    EXPECT_FALSE(Alive(bed));
    EXPECT_TRUE(gridManager->SaveObjectsOnGrid(false).empty());
}

// The kitchen is never confirmed, so the second spawn takes the place of the first, and the
// current object has to be fetched again before its position is read.
TEST_F(GridManagerTest, SpawnedInTheCameraCentreOrAtTheOriginWithoutTerrain) {
    gridManager->SpawnObjectInCameraCenter(DraggableItemType::Kitchen);
    engine::SceneObject* kitchen = gridManager->CurrentlyDraggingObject();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->GetTransform().Position(), vec3(15, 0.5f, 15));

    // The terrain is looked up by name, so renaming it is enough to make the scene look as if it
    // had none.
    engine.GetScene().Find("Terrain")->SetName("Meadow");
    gridManager->SpawnObjectInCameraCenter(DraggableItemType::Kitchen);
    // The origin is outside the grid's inner area: pushed inside, then left at the edge.
    EXPECT_EQ(gridManager->CurrentlyDraggingObject()->GetTransform().Position(), vec3(2, 0.5f, 2));
}

// Goes through the type names by index and casts the index to the type, which needs the names to
// stand in the order of the enum, starting at 0. A new kind added to that list is covered without
// touching this test.
TEST_F(GridManagerTest, TemplatesCarryAFootprintOfWholeEvenCellsOnTheDraggableLayer) {
    for (size_t i = 0; i < oatvale::kDraggableItemTypeNames.size(); ++i) {
        const auto type = static_cast<DraggableItemType>(i);
        engine::SceneObject* building = engine.GetScene().Instantiate(oatvale::BuildingTemplates::Get(type));
        const auto bounds = building->GetComponent<engine::BoxCollider>()->Bounds_();
        // The collider is compared exactly with the footprint because a building marks whole
        // cells: a box slightly too wide or off an even size would no longer sit on cell borders.
        const float cells = oatvale::BuildingTemplates::FootprintCells(type);
        EXPECT_EQ(bounds.Size().x, cells) << oatvale::ToString(type);
        EXPECT_EQ(bounds.Size().z, cells) << oatvale::ToString(type);
        EXPECT_EQ(building->Layer(), engine::LayerMask::NameToLayer("Draggable"));
        EXPECT_NE(building->GetComponent<oatvale::DragAndDropComponent>(), nullptr);
        EXPECT_NE(building->GetComponent<oatvale::ObjectOnGridBase>(), nullptr) << oatvale::ToString(type);
    }
    EXPECT_EQ(oatvale::BuildingTemplates::FootprintCells(DraggableItemType::Turret), 2);
    EXPECT_EQ(oatvale::BuildingTemplates::FootprintCells(DraggableItemType::CowFarm), 4);
}

// The bounds are written as numbers and the loop starts at -1, below the first kind, so reordering
// the enum or a check with one open end shows up here.
TEST(GridManagerRulesTest, AnimalFarmsAreTheKindsFromChickenToSheepFarm) {
    for (int i = -1; i <= 14; ++i)
        EXPECT_EQ(oatvale::GridManager::IsAnimalFarm(static_cast<DraggableItemType>(i)), i >= 4 && i <= 7) << i;
}

}  // namespace
}  // namespace grid_test

namespace grid_test {
namespace {

// Loads records one at a time, in the two steps a load takes: first spawn at the recorded place,
// then settle what could not stand there.
class SavedPlacementTest : public GridFixture {
protected:
    // Each record gets an id of its own through the counter. The rotation is left unset, so a
    // rotation found after loading was written by the load.
    std::shared_ptr<oatvale::Draggable> Record(DraggableItemType type, std::optional<vec3> position) {
        auto record = std::make_shared<oatvale::Draggable>("saved-" + std::to_string(++made));
        record->Type = type;
        record->Position = position;
        return record;
    }
    // As a load places it: where the record says, or settled after the others.
    engine::SceneObject* Load(const std::shared_ptr<oatvale::Draggable>& record, bool& moved) {
        // The spawn reports through moved whether the building still needs a place. If it does and
        // no place is found, the half-loaded building is removed and null is returned, with moved
        // left true.
        engine::SceneObject* building = gridManager->SpawnSavedObject(record, moved);
        if (moved && !gridManager->SettleSavedObject(*building)) {
            gridManager->RemoveSpawnedObject(*building);
            return nullptr;
        }
        return building;
    }
};

// The house at 15 stays for the whole test while each bed is removed again, so every case meets
// the same free cells.
TEST_F(SavedPlacementTest, ABuildingThatCannotStandWhereItsRecordSaysGoesToTheNearestFreeCells) {
    struct Case {
        const char* fault;
        std::optional<vec3> position;
        std::vector<std::string> cells;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A house at (15, 15) holds cells 13-16; a bed is 2 x 2. Beside the house is as near as the
    // grid's middle gets.
    const Case cases[] = {
        {"where it was, free", vec3(3, 0, 3), Square(2, 2, 2)},
        {"on the house", vec3(15, 0, 15), Square(11, 14, 2)},
        {"far outside the grid", vec3(1e6f, 0, 3), Square(27, 1, 2)},
        {"below the grid's corner", vec3(-40, 0, -40), Square(0, 0, 2)},
        {"high above the ground", vec3(3, 1e30f, 3), Square(2, 2, 2)},
        {"no position", std::nullopt, Square(11, 14, 2)},
        {"not a number", vec3(nan, 0, 3), Square(11, 14, 2)},
    };
    Placed(DraggableItemType::MainHouse, {15, 0, 15});
    for (const Case& c : cases) {
        const auto record = Record(DraggableItemType::Bed, c.position);
        // A copy of the record's value, taken before loading, because the load writes the new
        // place into the shared record itself.
        const auto before = *record;
        bool moved = false;
        engine::SceneObject* bed = Load(record, moved);
        ASSERT_NE(bed, nullptr) << c.fault;
        EXPECT_EQ(CellsOf(bed), c.cells) << c.fault;
        EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::Bed), 1) << c.fault;
        EXPECT_EQ(moved, *record != before) << c.fault;
        if (moved) {
            // The record holds the new place, so the next load finds it there.
            ASSERT_TRUE(record->Position) << c.fault;
            EXPECT_EQ(*record->Position, bed->GetTransform().Position()) << c.fault;
            EXPECT_TRUE(record->Rotation) << c.fault;
        }
        // Clearing up is part of the check: with the bed gone, the 16 cells of the house are what
        // remains, and the count is back to 0.
        gridManager->RemoveSpawnedObject(*bed);
        Frame();
        EXPECT_EQ(OccupiedCells(), 16) << c.fault;
        EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::Bed), 0) << c.fault;
    }
}

// Centres 2, 6, ... 26 give 7 x 7 = 49 houses on cells 0-27, so the free strips at 28 and 29 are 2
// wide: too narrow for a house of 4, just right for a bed of 2.
TEST_F(SavedPlacementTest, WithNoRoomLeftTheBuildingIsTakenBackOutWithNothingLeftBehind) {
    // Houses on every 4 x 4 block, leaving the last two columns and rows, where no house fits.
    for (int x = 2; x <= 26; x += 4)
        for (int z = 2; z <= 26; z += 4) {
            bool moved = false;
            ASSERT_NE(Load(Record(DraggableItemType::MainHouse, vec3(float(x), 0, float(z))), moved), nullptr);
            ASSERT_FALSE(moved);
        }
    const int occupied = OccupiedCells();
    const int houses = gridManager->GetCurrentNumberOfItems(DraggableItemType::MainHouse);
    bool moved = false;
    // The failed house was already spawned when settling gave up, so the cells and the count taken
    // before must be matched again afterwards.
    EXPECT_EQ(Load(Record(DraggableItemType::MainHouse, vec3(15, 0, 15)), moved), nullptr);
    EXPECT_EQ(OccupiedCells(), occupied);
    EXPECT_EQ(gridManager->GetCurrentNumberOfItems(DraggableItemType::MainHouse), houses);
    // A bed still fits in the free rows.
    engine::SceneObject* bed = Load(Record(DraggableItemType::Bed, vec3(15, 0, 15)), moved);
    ASSERT_NE(bed, nullptr);
    EXPECT_TRUE(moved);
    EXPECT_EQ(CellsOf(bed), Square(14, 28, 2));
}

}  // namespace
}  // namespace grid_test
