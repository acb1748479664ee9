/*
 * Plays finger touches into a running scene and checks how buildings are picked up, slid over the
 * grid, confirmed or put back. A typical test places a building, sends touches at one frame each,
 * then compares its position, marker, held cells and the camera lock. Lifting the finger ends only
 * the touch: the building stays raised at height 0.5 until a confirm or a cancel. Some effects,
 * such as the marker and its colour, arrive a frame later, so the number of frames between checks
 * matters.
 */
#include <cmath>

#include "engine/Uuid.h"
#include "game/grid/ObjectOnGridBase.h"
#include "tests/game/grid/GridFixture.h"

namespace grid_test {
namespace {

using engine::TouchPhase;

// A controller that counts the frames it is allowed to act in.
class CountingController : public oatvale::ObjectOnGridBase {
public:
    int updates = 0;
    // The base class decides whether a frame reaches this hook, so a count of 0 after one frame
    // means the controller was held back.
    void OnChildUpdate() override { ++updates; }
    void LoadProducible(std::shared_ptr<oatvale::ProducibleState>) override {}
    void OnDestroyed() override {}
    void OnBattleEnd() override {}
    void OnBattleStart() override {}
};

class DragAndDropTest : public GridFixture {
protected:
    void SetUp() override {
        // The base set-up creates gameManager, so it has to run before edit mode is switched on.
        GridFixture::SetUp();
        gameManager->SetIsInEditMode(true);
    }
    vec3 RigPosition() const { return cameraController->GetTransform().Position(); }
};

TEST_F(DragAndDropTest, AFingerPicksABuildingUpSlidesItCellByCellAndTheConfirmPutsItDown) {
    engine::SceneObject* bed = Placed(DraggableItemType::Bed, {5, 0, 5});
    const vec3 rig = RigPosition();
    Down({5, 0, 5});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), bed);
    EXPECT_TRUE(Drag(bed).DraggingDuringThisTouch());
    EXPECT_FALSE(cameraController->CanMoveOrZoomCamera());
    EXPECT_EQ(bed->GetTransform().Position(), vec3(5, 0.5f, 5));

    Move({6.2f, 0, 5.3f});  // nearest whole point (6, 5)
    EXPECT_EQ(bed->GetTransform().Position(), vec3(6, 0.5f, 5));
    // Each axis snaps on its own: 7.6 goes up to 8 and 7.4 down to 7. The jump from x 6 to x 8
    // takes a single frame.
    Move({7.6f, 0, 7.4f});
    EXPECT_EQ(bed->GetTransform().Position(), vec3(8, 0.5f, 7));
    ASSERT_NE(Drag(bed).Shadow(), nullptr);
    EXPECT_EQ(MarkerColour(bed), kGreen);
    Up({7.6f, 0, 7.4f});
    EXPECT_FALSE(Drag(bed).DraggingDuringThisTouch());
    EXPECT_TRUE(cameraController->CanMoveOrZoomCamera());
    EXPECT_TRUE(Drag(bed).DraggingInProgress());  // still picked up until confirmed
    EXPECT_EQ(RigPosition(), rig);                // the camera did not pan under the building

    // After the confirm the bed is back at height 0 and its record holds the new place. The 2 x 2
    // bed centred on (8, 7) covers x 7 to 8 and y 6 to 7; a total of 4 occupied cells shows that
    // the old ones are free again.
    gridManager->OnConfirmClicked();
    EXPECT_EQ(bed->GetTransform().Position(), vec3(8, 0, 7));
    EXPECT_EQ(*Drag(bed).GetDraggable()->Position, vec3(8, 0, 7));
    EXPECT_EQ(CellsOf(bed), Square(7, 6, 2));
    EXPECT_EQ(OccupiedCells(), 4);
}

TEST_F(DragAndDropTest, TheMarkerSpansTheFootprintFollowsTheBuildingAndTurnsRedOverAnother) {
    Placed(DraggableItemType::Bed, {14, 0, 9});
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    Down({10, 0, 10});
    EXPECT_EQ(Drag(house).Shadow(), nullptr);  // shown one frame after the pick-up
    Frame();
    engine::SceneObject* marker = Drag(house).Shadow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Parent(), house);
    const vec3 p = marker->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_NEAR(p.y, 0.01f, 1e-5);
    EXPECT_FLOAT_EQ(p.z, 10);
    const auto area = marker->WorldBounds();  // flat, over the house's 4 x 4 cells
    ASSERT_TRUE(area);
    // Scaled to the footprint; the shipped model reaches a little beyond it, so it shows around it.
    EXPECT_EQ(marker->GetTransform().LocalScale(), vec3(4, 4, 1));
    // The width may run from 4 to 5.2. Equal x and z with almost no y show that the marker lies
    // flat in the world, although its scale is set on local x and y.
    EXPECT_GE(area->Size().x, 4 - 1e-4);
    EXPECT_LE(area->Size().x, 4 * 1.3f + 1e-3);
    EXPECT_NEAR(area->Size().x, area->Size().z, 1e-3);
    EXPECT_NEAR(area->Size().y, 0, 1e-4);
    EXPECT_EQ(MarkerColour(house), kGreen);

    Move({12, 0, 10});  // its right columns now cover the bed's cells (13, 8..9)
    EXPECT_EQ(MarkerColour(house), kGreen);  // recoloured one frame later
    // A Stationary touch keeps the finger down for one more frame, which the marker needs to
    // change colour.
    Frame({TouchAt(ScreenOf({12, 0, 10}), TouchPhase::Stationary)});
    EXPECT_EQ(MarkerColour(house), kRed);
    EXPECT_FLOAT_EQ(Drag(house).Shadow()->GetTransform().Position().x, 12);

    gridManager->OnConfirmClicked();  // refused: stays picked up with its red marker
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), house);
    EXPECT_EQ(MarkerColour(house), kRed);
}

TEST_F(DragAndDropTest, ADragThatReachesTheGridsEdgeStopsThere) {
    // A bed centred on x covers cells x - 1 and x, so on a grid 30 wide the centre can go from 1
    // to 29. The point 29.6 rounds to 30, which would need cell 30, and the bed stays at 29.
    engine::SceneObject* bed = Placed(DraggableItemType::Bed, {26, 0, 5});
    Drag(vec3(26, 0, 5), {{27, 0, 5}, {28, 0, 5}, {29, 0, 5}, {29.6f, 0, 5}, {31.4f, 0, 5.2f}, {40, 0, 5}});
    EXPECT_EQ(bed->GetTransform().Position(), vec3(29, 0.5f, 5));
    // The bed was not confirmed, so it is still picked up and is grabbed again at its new place.
    // Here 0.4 rounds to 0, which would need cell -1, and z stays at 1.
    Drag(vec3(29, 0, 5), {{29, 0, 3}, {29, 0, 1}, {29, 0, 0.4f}, {29, 0, -3}});
    EXPECT_EQ(bed->GetTransform().Position(), vec3(29, 0.5f, 1));
}

TEST_F(DragAndDropTest, TouchesThatMustNotPickABuildingUp) {
    engine::SceneObject* bed = Placed(DraggableItemType::Bed, {5, 0, 5});
    const vec2 onBed = ScreenOf({5, 0, 5});

    // Two fingers.
    Frame({TouchAt(onBed, TouchPhase::Began, 0), TouchAt(ScreenOf({20, 0, 20}), TouchPhase::Began, 1)});
    // Both fingers are lifted so that the next section starts with no touch in progress.
    Frame({TouchAt(onBed, TouchPhase::Ended, 0), TouchAt(ScreenOf({20, 0, 20}), TouchPhase::Ended, 1)});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);

    // A touch over an interface widget.
    engine::SceneObject* widget = engine.GetScene().CreateObject("Panel");
    widget->SetLayer(engine::LayerMask::kInterface);
    // The widget is reported for whatever position is asked about, so a touch that would otherwise
    // pick the bed up counts as one over the interface.
    engine::InterfaceHitTest::SetProvider([&](vec2) { return std::vector<engine::SceneObject*>{widget}; });
    Down({5, 0, 5});
    Up({5, 0, 5});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    // If the provider stayed set, the widget could still block the touch below, and the edit-mode
    // check would pass for the wrong reason.
    engine::InterfaceHitTest::SetProvider(nullptr);

    // Outside edit mode.
    gameManager->SetIsInEditMode(false);
    Down({5, 0, 5});
    Up({5, 0, 5});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_EQ(bed->GetTransform().Position(), vec3(5, 0, 5));
}

TEST_F(DragAndDropTest, ATapOnEmptyTerrainLeavesThePickedUpBuildingPickedUp) {
    engine::SceneObject* bed = New(DraggableItemType::Bed, {5, 0, 5});
    Frame();
    Down({20, 0, 20});
    Up({20, 0, 20});
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), bed);
    EXPECT_TRUE(Drag(bed).DraggingInProgress());
    EXPECT_EQ(bed->GetTransform().Position(), vec3(5, 0.5f, 5));
}

TEST_F(DragAndDropTest, ATouchOnAnotherBuildingPutsTheMovedOneBackAndEndsEditMode) {
    engine::SceneObject* a = Placed(DraggableItemType::Bed, {5, 0, 5});
    engine::SceneObject* b = Placed(DraggableItemType::Bed, {15, 0, 15});
    // The finger is lifted at (8, 5) without a confirm, so this bed is moved but still pending
    // when the next touch lands.
    Drag(vec3(5, 0, 5), {{8, 0, 5}});
    ASSERT_EQ(a->GetTransform().Position(), vec3(8, 0.5f, 5));
    Down({15, 0, 15});
    // a ticks first: its cancel ends edit mode, so b ignores the touch.
    EXPECT_EQ(a->GetTransform().Position(), vec3(5, 0, 5));
    EXPECT_FALSE(Drag(a).DraggingInProgress());
    EXPECT_FALSE(gameManager->IsInEditMode());
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(Drag(b).DraggingInProgress());
    Up({15, 0, 15});
    Frame();
    EXPECT_EQ(Drag(a).Shadow(), nullptr);
    EXPECT_EQ(CellsOf(a), Square(4, 4, 2));
}

TEST_F(DragAndDropTest, SwitchingEditModeOffPutsAMovedBuildingBackAtGroundHeight) {
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    Drag(vec3(10, 0, 10), {{13, 0, 12}});
    Frame();
    ASSERT_NE(Drag(house).Shadow(), nullptr);
    gameManager->OnEnterEditorViewToggleValueChanged(false);
    EXPECT_EQ(house->GetTransform().Position(), vec3(10, 0, 10));
    EXPECT_FALSE(gameManager->IsInEditMode());
    EXPECT_EQ(gridManager->CurrentlyDraggingObject(), nullptr);
    EXPECT_FALSE(confirmButton->ActiveSelf());
    Frame();
    EXPECT_EQ(Drag(house).Shadow(), nullptr);
    EXPECT_EQ(CellsOf(house), Square(8, 8, 4));
}

TEST_F(DragAndDropTest, EndingADragMidTouchGivesTheCameraBack) {
    engine::SceneObject* house = Placed(DraggableItemType::MainHouse, {10, 0, 10});
    Down({10, 0, 10});
    Move({12, 0, 10});
    ASSERT_FALSE(cameraController->CanMoveOrZoomCamera());
    // No Up is sent, so the camera lock has to be released by the cancel itself and not by the end
    // of the touch.
    gameManager->OnEnterEditorViewToggleValueChanged(false);  // as when a battle starts mid-drag
    EXPECT_TRUE(cameraController->CanMoveOrZoomCamera());
    EXPECT_FALSE(Drag(house).DraggingDuringThisTouch());
}

TEST_F(DragAndDropTest, DecorationsTouchedByTheBuildingAreRemovedWhenItIsPutDown) {
    engine::SceneObject* scenery = engine.GetScene().CreateObject("Decorations");
    engine::Ref<engine::SceneObject> under = oatvale::BuildingTemplates::CreateDecoration(*scenery, "Rock", {8.5f, 0, 8.5f});
    engine::Ref<engine::SceneObject> passed = oatvale::BuildingTemplates::CreateDecoration(*scenery, "Bush", {12.5f, 0, 8.5f});
    engine::Ref<engine::SceneObject> away = oatvale::BuildingTemplates::CreateDecoration(*scenery, "Flower", {20.5f, 0, 20.5f});
    // A building volume that is not scenery is never listed.
    engine::SceneObject* other = Placed(DraggableItemType::Bed, {9, 0, 11});
    other->GetComponent<engine::BoxCollider>()->isTrigger = true;

    // Here the bed spans x 12 to 14 and z 8 to 10, over the bush at (12.5, 8.5). The later move to
    // (9, 9) spans x 8 to 10, over the rock at (8.5, 8.5).
    engine::SceneObject* bed = New(DraggableItemType::Bed, {13, 0, 9});
    Frames(3);
    ASSERT_EQ(Drag(bed).Collisions().size(), 1u);
    EXPECT_EQ(Drag(bed).Collisions()[0].Get(), passed.Get());
    gridManager->PlaceOnCell(*bed, {9, 0, 9});
    Frames(3);
    ASSERT_EQ(Drag(bed).Collisions().size(), 1u);  // the bush was left behind
    EXPECT_EQ(Drag(bed).Collisions()[0].Get(), under.Get());

    gridManager->OnConfirmClicked();
    EXPECT_TRUE(Drag(bed).Collisions().empty());
    // The list is empty straight after the confirm, while the removal of the rock is checked a
    // frame later.
    Frame();
    EXPECT_FALSE(Alive(under));
    EXPECT_TRUE(Alive(passed));
    EXPECT_TRUE(Alive(away));
    EXPECT_TRUE(other->ActiveInHierarchy());
}

TEST_F(DragAndDropTest, RestoredBuildingsClearTheirDecorationsOnTheNextFrame) {
    engine::SceneObject* scenery = engine.GetScene().CreateObject("Decorations");
    engine::Ref<engine::SceneObject> under = oatvale::BuildingTemplates::CreateDecoration(*scenery, "Rock", {20.5f, 0, 20.5f});
    engine::SceneObject* farm = Placed(DraggableItemType::ChickenFarm, {20, 0, 20});
    // Placed spawns the farm already confirmed, so no confirm click clears the scenery and the
    // routine has to. The rock is still alive right after the start because the routine waits for
    // a frame.
    gameManager->StartRoutine(Drag(farm).DestroyDecorationsOnNextFrame());
    EXPECT_TRUE(Alive(under));
    Frames(2);
    EXPECT_FALSE(Alive(under));
}

TEST_F(DragAndDropTest, TheFirstTickRestoresTheSavedPlaceOrReadsTheKindFromTheName) {
    auto record = std::make_shared<oatvale::Draggable>("saved");
    record->Type = DraggableItemType::Kitchen;
    record->Position = vec3(21, 0, 7);
    record->Rotation = engine::FromEuler({0, 90, 0});
    engine::SceneObject* kitchen = gridManager->SpawnObjectInLocation(DraggableItemType::Kitchen, {21.4f, 0, 7.2f}, true, record);
    EXPECT_EQ(kitchen->GetTransform().Position(), vec3(21, 0, 7));  // snapped on spawning
    // Spawning has already put the kitchen on the saved point. Moving it away first makes the
    // check after the frame prove that the tick restored it from the record.
    kitchen->GetTransform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(kitchen->GetTransform().Position(), vec3(21, 0, 7));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(kitchen->GetTransform().Rotation(), *record->Rotation)), 1, 1e-5);
    EXPECT_EQ(Drag(kitchen).GetDraggable(), record);

    // No record is handed over here, so the kind has to come from the object's name, whatever its
    // letter case. Until the first tick the type is still MainHouse.
    engine::SceneObject* odd = engine.GetScene().CreateObject("cHiCkEnFaRm");
    odd->AddComponent<engine::BoxCollider>();
    auto* dragAndDrop = odd->AddComponent<oatvale::DragAndDropComponent>();
    EXPECT_EQ(dragAndDrop->GetDraggable()->Type, DraggableItemType::MainHouse);  // a fresh record
    EXPECT_TRUE(engine::Uuid::IsValidText(dragAndDrop->GetDraggable()->Id));
    EXPECT_EQ(dragAndDrop->SaveDraggable(), nullptr);
    Frame();
    EXPECT_EQ(dragAndDrop->GetDraggable()->Type, DraggableItemType::ChickenFarm);
}

TEST_F(DragAndDropTest, ControllersActOutsideEditModeUnlessTheyAreMeantToActInIt) {
    engine::SceneObject* building = engine.GetScene().CreateObject("Bed");
    building->AddComponent<engine::BoxCollider>();
    building->AddComponent<oatvale::DragAndDropComponent>();
    auto* controller = building->AddComponent<CountingController>();
    struct Case {
        bool editMode, ignore;
        int updates;
    };
    // The rows cover the four combinations of the two flags. One frame gives one update, except
    // that edit mode together with the ignore flag gives 0.
    for (const Case c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, false, 1}, Case{true, true, 0}}) {
        gameManager->SetIsInEditMode(c.editMode);
        controller->SetIgnoreIsInEditMode(c.ignore);
        controller->updates = 0;
        Frame();
        EXPECT_EQ(controller->updates, c.updates) << c.editMode << c.ignore;
    }
    EXPECT_EQ(&controller->GetDragAndDropComponent(), building->GetComponent<oatvale::DragAndDropComponent>());
}

}  // namespace
}  // namespace grid_test
