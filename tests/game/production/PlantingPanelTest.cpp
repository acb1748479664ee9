/*
 * Drives the strip of draggable items that opens for a bed or an animal farm, from its contents to
 * the drags that plant crops or feed animals. A test opens the strip through ui, lets a frame lay
 * it out, reads item positions from the widgets and then plays touches one frame at a time. Crops
 * act on beds in the scene, while feeds go through a static feeder callback that the tests
 * replace. Closing is observed through engine::Ref, since the panel object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/production/BedController.h"
#include "game/production/BedProducibleController.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/DragDropItemPanelController.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/PlantingPanelTemplate.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

class PlantingPanelTest : public ProductionFixture {
protected:
    void SetUp() override {
        ProductionFixture::SetUp();
        PlantingPanelTemplate::Register();
        Frame(0.01f);  // managers start; the inventory gets its keys
    }
    void TearDown() override {
        // The feeder is static and outlives a test, while the lambdas set below capture that
        // test's locals by reference. Without this reset a later drag could call into variables
        // that are gone.
        ItemToDragController::SetAnimalFeeder(nullptr);
        ProductionFixture::TearDown();
    }

    // Opens the panel and lets the interface lay it out.
    engine::SceneObject* Open(std::optional<StationType> stationType) {
        // No station type asks for the crops of a bed, a farm type for the feeds. The frame that
        // follows is what gives the items their screen positions.
        engine::SceneObject* panel = ui->ShowDragItemPanel(stationType);
        Frame(0.01f);
        return panel;
    }
    // Gives the names in strip order. Children already marked for destruction stay in the list
    // until the frame ends, so they are skipped.
    static std::vector<std::string> ItemNames(const engine::SceneObject& panel) {
        std::vector<std::string> names;
        for (const auto& child : panel.Find(DragDropItemPanelController::kItemsHolderPath)->Children())
            if (!child->IsDestroyRequested()) names.push_back(child->Name());
        return names;
    }
    // Gives null when the strip has no item of that name, and callers dereference the result
    // unchecked.
    static engine::SceneObject* ItemWidget(const engine::SceneObject& panel, const std::string& name) {
        return panel.Find(std::string(DragDropItemPanelController::kItemsHolderPath) + "/" + name);
    }
    // Dereferences the component and its centre without a check, so the widget needs a
    // RectTransform and a frame of layout first.
    static engine::vec2 CentreOf(const engine::SceneObject& widget) {
        return *widget.GetComponent<engine::RectTransform>()->ScreenCenter();
    }
    // Finger down on the start, then one move per point, then up at the last point.
    void Drag(engine::vec2 start, const std::vector<engine::vec2>& points) {
        Frame(0.01f, {TouchAt(start, engine::TouchPhase::Began)});
        for (const engine::vec2& p : points) Frame(0.01f, {TouchAt(p, engine::TouchPhase::Moved)});
        // Lifts where the last move ended, so points must hold at least one entry.
        Frame(0.01f, {TouchAt(points.back(), engine::TouchPhase::Ended)});
        Frame(0.01f);
    }
    // A missing object or text component becomes a visible marker, so the comparison fails with a
    // message instead of crashing.
    static std::string TextOf(const engine::SceneObject* o) {
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "<none>";
    }
};

TEST_F(PlantingPanelTest, ForABedTheStripListsEveryCropWithItsGrowingTimeAndNoCount) {
    engine::SceneObject* panel = Open(std::nullopt);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ItemNames(*panel), (std::vector<std::string>{"Corn", "Carrot", "Potato", "Wheat"}));
    for (const std::string& name : ItemNames(*panel)) {
        SCOPED_TRACE(name);
        engine::SceneObject* item = ItemWidget(*panel, name);
        EXPECT_EQ(item->Find("ItemsLeftText"), nullptr);
        const auto type = *ParseProducibleItemType(name);
        // The expected text comes from the catalogue through the same converter, so changed
        // growing times do not break the test.
        EXPECT_EQ(TextOf(item->Find("TimePanel/TimeToGrowText")),
                  SecondsToStringConverter::Convert(
                      static_cast<float>(catalogue->GetBedProducibleItem(type).TimeToProduce)));
        EXPECT_TRUE(item->GetComponent<ItemToDragController>()->IsDraggable());
    }
}

TEST_F(PlantingPanelTest, ForChickenAndCowFarmsAlikeTheStripListsTheFeedsWithTheirCounts) {
    inventory->IncreaseNumberOfItems("ChickenFeed", 3);
    for (StationType station : {StationType::ChickenFarm, StationType::CowFarm}) {
        SCOPED_TRACE(ToString(station));
        engine::SceneObject* panel = Open(station);
        EXPECT_EQ(ItemNames(*panel), (std::vector<std::string>{"CowFeed", "ChickenFeed"}));
        engine::SceneObject* cowFeed = ItemWidget(*panel, "CowFeed");
        engine::SceneObject* chickenFeed = ItemWidget(*panel, "ChickenFeed");
        EXPECT_EQ(TextOf(cowFeed->Find("ItemsLeftText")), "0");
        EXPECT_EQ(TextOf(chickenFeed->Find("ItemsLeftText")), "3");
        EXPECT_EQ(cowFeed->Find("TimePanel"), nullptr);
        EXPECT_FALSE(cowFeed->GetComponent<ItemToDragController>()->IsDraggable());
        EXPECT_TRUE(chickenFeed->GetComponent<ItemToDragController>()->IsDraggable());
        // Closes the strip and lets a frame pass, so the second farm does not start with the first
        // one's panel open.
        panel->GetComponent<DragDropItemPanelController>()->Hide();
        Frame(0.01f);
    }
}

TEST_F(PlantingPanelTest, AStationTypeOutsideTheFourKindsIsRejected) {
    // Creates the panel directly on the canvas, so the exception comes straight from Show and can
    // be caught here.
    engine::SceneObject* panel = engine::Instantiate(*engine::TemplateLibrary::Find("PlantingPanel"), canvas);
    try {
        panel->GetComponent<DragDropItemPanelController>()->Show(static_cast<StationType>(7));
        FAIL() << "showed a strip for an unknown farm";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unsupported station type -> 7");
    }
}

TEST_F(PlantingPanelTest, SweepingACropOverBedsPlantsEveryEmptyOneAndLiftingClosesThePanel) {
    BedController* left = MakeBuilding<BedController>("Bed", DraggableItemType::Bed, {-6, 0, 5});
    BedController* middle = MakeBuilding<BedController>("Bed", DraggableItemType::Bed, {0, 0, 5});
    BedController* right = MakeBuilding<BedController>("Bed", DraggableItemType::Bed, {6, 0, 5});
    // The middle bed is taken before the sweep, so the drag crosses one occupied bed between two
    // empty ones.
    middle->PlantIfCan(ProducibleItemType::Potato);
    engine::SceneObject* panel = Open(std::nullopt);
    engine::Ref<engine::SceneObject> panelRef(panel);
    const engine::vec2 corn = CentreOf(*ItemWidget(*panel, "Corn"));

    // The finger leaves the item, crosses the three beds and is lifted beyond them at x 12.
    // Planting must therefore happen during the moves, not at the lift.
    Drag(corn, {corn + engine::vec2{0, 40}, ScreenOf({-6, 0.5f, 5}), ScreenOf({0, 0.5f, 5}), ScreenOf({6, 0.5f, 5}),
                ScreenOf({12, 0, 8})});
    EXPECT_EQ(left->OccupiedByPlantItemType(), ProducibleItemType::Corn);
    EXPECT_EQ(middle->OccupiedByPlantItemType(), ProducibleItemType::Potato);
    EXPECT_EQ(right->OccupiedByPlantItemType(), ProducibleItemType::Corn);
    // Counts the components as well, because a second crop added to the occupied bed could go
    // unnoticed behind the first.
    EXPECT_EQ(middle->GetObject()->GetComponents<BedProducibleController>().size(), 1u);
    EXPECT_EQ(middle->GetProducible()->ProducibleType, ProducibleItemType::Potato);
    EXPECT_FALSE(panelRef);
}

TEST_F(PlantingPanelTest, LiftingOverEmptyGroundPlantsNothingAndClosesThePanel) {
    BedController* bed = MakeBuilding<BedController>("Bed", DraggableItemType::Bed, {0, 0, 5});
    engine::SceneObject* panel = Open(std::nullopt);
    engine::Ref<engine::SceneObject> panelRef(panel);
    const engine::vec2 wheat = CentreOf(*ItemWidget(*panel, "Wheat"));
    Drag(wheat, {wheat + engine::vec2{0, 40}, ScreenOf({10, 0, 8})});
    EXPECT_EQ(bed->OccupiedByPlantItemType(), std::nullopt);
    EXPECT_FALSE(panelRef);
}

TEST_F(PlantingPanelTest, ATouchBeginningOutsideThePanelClosesItOneOnItsItemsDoesNot) {
    engine::SceneObject* otherWidget = engine::WidgetFactory::Create(*canvas, "OtherButton", {0, 1}, {0, 1}, {0, 0}, {120, 120});
    engine::WidgetFactory::AddImage(*otherWidget, engine::Color{1, 1, 1, 1});
    struct Case {
        const char* name;
        // A function rather than a fixed point, because an item's position is known only once that
        // case's panel is open and laid out.
        std::function<engine::vec2(const engine::SceneObject& panel)> where;
        bool staysOpen;
    };
    const std::vector<Case> cases = {
        {"on one of its items", [](const engine::SceneObject& p) { return CentreOf(*ItemWidget(p, "Potato")); }, true},
        {"on the farm", [](const engine::SceneObject&) { return engine::vec2{640, 600}; }, false},
        {"on another widget", [&](const engine::SceneObject&) { return CentreOf(*otherWidget); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* panel = Open(std::nullopt);
        engine::Ref<engine::SceneObject> panelRef(panel);
        const engine::vec2 at = c.where(*panel);
        Frame(0.01f, {TouchAt(at, engine::TouchPhase::Began)});
        Frame(0.01f, {TouchAt(at, engine::TouchPhase::Ended)});
        EXPECT_EQ(static_cast<bool>(panelRef), c.staysOpen);
        // The raw pointer may be used only while the Ref is still set; in the other cases the
        // panel is already destroyed.
        if (panelRef) panel->GetComponent<DragDropItemPanelController>()->Hide();
        Frame(0.01f);
    }
}

TEST_F(PlantingPanelTest, DraggingTheLastFeedOntoAHungryAnimalUsesItAndClosesThePanelAtOnce) {
    engine::SceneObject* animal = engine.GetScene().CreateObject("Chicken");
    animal->GetTransform().SetPosition({0, 0.5f, 5});
    animal->AddComponent<engine::BoxCollider>();
    int fed = 0;
    // Accepts one ChickenFeed on this one animal and refuses everything after that, so fed can
    // never pass 1 however many frames the finger rests there.
    ItemToDragController::SetAnimalFeeder([&](engine::SceneObject& hit, ProducibleItemType feed) {
        if (&hit != animal || feed != ProducibleItemType::ChickenFeed || fed > 0) return false;
        ++fed;
        return true;
    });
    inventory->IncreaseNumberOfItems("ChickenFeed", 1);
    engine::SceneObject* panel = Open(StationType::ChickenFarm);
    engine::Ref<engine::SceneObject> panelRef(panel);
    const engine::vec2 feed = CentreOf(*ItemWidget(*panel, "ChickenFeed"));

    // Plays the frames by hand instead of calling Drag, because the checks have to run between the
    // last move and the lift.
    Frame(0.01f, {TouchAt(feed, engine::TouchPhase::Began)});
    Frame(0.01f, {TouchAt(feed + engine::vec2{0, 40}, engine::TouchPhase::Moved)});
    Frame(0.01f, {TouchAt(ScreenOf({0, 0.5f, 5}), engine::TouchPhase::Moved)});
    EXPECT_EQ(fed, 1);
    EXPECT_EQ(Count(ProducibleItemType::ChickenFeed), 0);
    EXPECT_FALSE(panelRef);  // closed while the finger is still down
    Frame(0.01f, {TouchAt(ScreenOf({0, 0.5f, 5}), engine::TouchPhase::Ended)});
    // The lift arrives after the panel is gone and must not take another unit, which would leave
    // the count at -1.
    EXPECT_EQ(Count(ProducibleItemType::ChickenFeed), 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
}

TEST_F(PlantingPanelTest, AFeedWithNoUnitsCannotBeDragged) {
    engine::SceneObject* animal = engine.GetScene().CreateObject("Cow");
    animal->GetTransform().SetPosition({0, 0.5f, 5});
    animal->AddComponent<engine::BoxCollider>();
    int offered = 0;
    // Would accept any feed on any target, so a count of 0 means that the drag never got as far as
    // asking.
    ItemToDragController::SetAnimalFeeder([&](engine::SceneObject&, ProducibleItemType) {
        ++offered;
        return true;
    });
    engine::SceneObject* panel = Open(StationType::CowFarm);
    const engine::vec2 feed = CentreOf(*ItemWidget(*panel, "CowFeed"));
    Frame(0.01f, {TouchAt(feed, engine::TouchPhase::Began)});
    Frame(0.01f, {TouchAt(feed + engine::vec2{0, 40}, engine::TouchPhase::Moved)});
    Frame(0.01f, {TouchAt(ScreenOf({0, 0.5f, 5}), engine::TouchPhase::Moved)});
    EXPECT_EQ(offered, 0);
    // The finger is still down here, so this shows that the drag never began rather than that it
    // has ended.
    EXPECT_FALSE(panel->GetComponent<DragDropItemPanelController>()->IsDragging());
    EXPECT_EQ(Count(ProducibleItemType::CowFeed), 0);
}

}  // namespace
