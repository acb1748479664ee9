/*
 * Follows a crop bed from planting or loading through growth to collection, and through a battle
 * that destroys it. The fixture sets up one bed at the origin, and each test plants or loads a
 * crop, lets time pass in chosen frame lengths and reads the crop model by its name. Later tests
 * add the panel templates and send touches, to see which panels a tap opens. The crop lives in a
 * component of its own on the bed, so an empty bed has no producible, and that is checked whenever
 * a crop is taken away.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/production/BedController.h"
#include "game/production/BedProducibleController.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/ui/PlantingPanelTemplate.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

class BedTest : public ProductionFixture {
protected:
    // The base set-up comes first because the building is made in its scene. The bed's own
    // material is remembered here, so the battle test can tell that exactly this one comes back.
    void SetUp() override {
        ProductionFixture::SetUp();
        bed = MakeBuilding<BedController>("Bed", DraggableItemType::Bed, {0, 0, 0});
        renderer = bed->GetObject()->AddComponent<engine::MeshRenderer>();
        ownLook = renderer->material;
    }

    // Gives an empty string both for an empty bed and for a crop that shows no model yet, so a
    // test that must tell the two apart checks the producible as well.
    std::string ModelName() const {
        BedProducibleController* producible = bed->GetProducible();
        engine::SceneObject* model = producible ? producible->CurrentModel() : nullptr;
        return model ? model->Name() : "";
    }
    // The id is the same on each call, which is enough as long as a test keeps one loaded crop at
    // a time.
    static std::shared_ptr<ProducibleState> Record(ProducibleItemType type, float totalTime, bool ready = false) {
        auto state = std::make_shared<ProducibleState>("6f1c9a52-3d0e-4b7a-9c1d-2e5f8a7b6c4d");
        state->Type = type;
        state->TotalTime = totalTime;
        state->IsReady = ready;
        return state;
    }
    engine::vec2 BedOnScreen() const { return ScreenOf({0, 0.5f, 0}); }
    // Children of the bed that are crop models (everything but what the test put there).
    size_t ModelsShown() const {
        // A model that is being replaced can still hang under the bed until its destruction is
        // carried out, so children already marked for it are left out. Without that, a change of
        // stage would count two models.
        size_t n = 0;
        for (const auto& child : bed->GetObject()->Children()) n += child->IsDestroyRequested() ? 0 : 1;
        return n;
    }

    BedController* bed = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::MaterialRef ownLook;
};

// Frames of 10 s land exactly on the limits: after the second one the crop is at 20 s and still
// S1, after the fourth at 40 s and still S2. Growth stages therefore change past the limit, while
// ripeness comes on reaching 60 s.
TEST_F(BedTest, GrowthStagesFollowTheReducedTimeAndTheRipeModelComesAtTheEnd) {
    ASSERT_TRUE(bed->PlantIfCan(ProducibleItemType::Corn));
    // 60 s, three growth stages: S2 once past 20 s, S3 once past 40 s, ripe at 60 s.
    const std::vector<std::string> expected = {"TestCorn_S1(Clone)", "TestCorn_S1(Clone)", "TestCorn_S2(Clone)",
                                               "TestCorn_S2(Clone)", "TestCorn_S3(Clone)", "TestCorn_R(Clone)"};
    for (size_t i = 0; i < expected.size(); ++i) {
        Frame(10);
        SCOPED_TRACE(i);
        EXPECT_EQ(ModelName(), expected[i]);
        EXPECT_EQ(ModelsShown(), 1u);
    }
    EXPECT_TRUE(bed->GetProducible()->GetProducibleState()->IsReady);
    // Three growth stages plus the ripe model.
    EXPECT_EQ(bed->GetProducible()->CurrentModelCount(), 4);
}

// At 45 s the crop is past both limits, 20 s and 40 s, so S3 is due at once, yet the first frame
// shows S2. The third frame confirms that it stops there and does not run on to the ripe model.
TEST_F(BedTest, ALoadedCropCatchesUpOneStagePerFrame) {
    bed->LoadProducible(Record(ProducibleItemType::Corn, 45));
    Frame(0.01f);
    EXPECT_EQ(ModelName(), "TestCorn_S2(Clone)");
    Frame(0.01f);
    EXPECT_EQ(ModelName(), "TestCorn_S3(Clone)");
    Frame(0.01f);
    EXPECT_EQ(ModelName(), "TestCorn_S3(Clone)");
    EXPECT_EQ(bed->OccupiedByPlantItemType(), ProducibleItemType::Corn);
}

// The carrot takes 30 s and has no growth stage, so the spacing equals the whole time and the
// first 20 s leave the bed bare.
TEST_F(BedTest, ACropWithoutGrowthStagesShowsNothingUntilRipe) {
    bed->PlantIfCan(ProducibleItemType::Carrot);
    Frame(20);
    EXPECT_EQ(ModelName(), "");
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeBetweenModels(), 30);
    Frame(10);
    EXPECT_EQ(ModelName(), "TestCarrot_R(Clone)");
}

// The level rise shortens the total but not the 20 s spacing. With a reduction of 10 percent, for
// example, 60 s would become 54 s, and the last frame would cover 54 - 25 s and a little more. The
// ripe model must follow S2 within that one frame, without waiting for S3.
TEST_F(BedTest, ImprovingMidGrowthRipensSoonerWhileStagesKeepTheirSpacing) {
    bed->PlantIfCan(ProducibleItemType::Corn);
    Frame(25);
    EXPECT_EQ(ModelName(), "TestCorn_S2(Clone)");
    auto draggable = bed->GetDragAndDropComponent().GetDraggable();
    draggable->Level = 1;
    bed->GetOnItemLevelIncreasedEvent()->Invoke(draggable);
    const float reduced = 60.0f * (1 - DraggableImprovementsLookup::GetAccumulatedPercentageToReduceTimeOnLevel(
                                           DraggableItemType::Bed, 1) / 100.0f);
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeToProduce(), reduced);
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeBetweenModels(), 20);
    Frame(reduced - 25 + 0.01f);
    EXPECT_TRUE(bed->GetProducible()->GetProducibleState()->IsReady);
    EXPECT_EQ(ModelName(), "TestCorn_R(Clone)");
}

// Time and ready flag are both set in the record, so the crop is ripe from its first frame. The
// amounts expected come from the catalogue, not from numbers written here.
TEST_F(BedTest, TappingTheRipeCropCreditsTheCatalogueAndEmptiesTheBed) {
    bed->LoadProducible(Record(ProducibleItemType::Corn, 60, true));
    Frame(0.01f);
    EXPECT_EQ(ModelName(), "TestCorn_R(Clone)");
    const ProducibleItem& corn = catalogue->GetBedProducibleItem(ProducibleItemType::Corn);
    Tap(BedOnScreen());
    EXPECT_EQ(Count(ProducibleItemType::Corn), corn.IncreaseOnCollection);
    EXPECT_EQ(player->XPAmount(), corn.XPForCollection);
    EXPECT_EQ(bed->OccupiedByPlantItemType(), std::nullopt);
    EXPECT_EQ(bed->GetProducible(), nullptr);
    EXPECT_EQ(ModelsShown(), 0u);
    // Empty again: the next crop can go in.
    EXPECT_TRUE(bed->PlantIfCan(ProducibleItemType::Wheat));
}

// The two ways in refuse differently: planting returns false, since a player may well try it,
// while loading a second record throws. After both, the component count must still be 1, so a
// refusal may not leave a second crop component behind.
TEST_F(BedTest, AnOccupiedBedRefusesPlantingAndRejectsALoadedRecord) {
    ASSERT_TRUE(bed->PlantIfCan(ProducibleItemType::Corn));
    BedProducibleController* first = bed->GetProducible();
    EXPECT_FALSE(bed->PlantIfCan(ProducibleItemType::Carrot));
    EXPECT_EQ(bed->GetObject()->GetComponents<BedProducibleController>().size(), 1u);
    EXPECT_EQ(bed->GetProducible(), first);
    EXPECT_EQ(first->ProducibleType, ProducibleItemType::Corn);
    try {
        bed->LoadProducible(Record(ProducibleItemType::Potato, 5));
        FAIL() << "loaded into an occupied bed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Bed is already occupied by Corn");
    }
    EXPECT_EQ(bed->GetObject()->GetComponents<BedProducibleController>().size(), 1u);
    bed->LoadProducible(nullptr);  // an absent record leaves the bed as it is
    EXPECT_EQ(bed->OccupiedByPlantItemType(), ProducibleItemType::Corn);
}

// The event carries the building it is meant for, and a bed checks that against its own. The
// crop's time stays at 60 s, which shows the foreign level was turned down before it could be
// applied.
TEST_F(BedTest, ALevelEventForAnotherBuildingIsRejected) {
    bed->PlantIfCan(ProducibleItemType::Corn);
    Frame(1);
    auto other = std::make_shared<Draggable>("11111111-2222-4333-8444-555555555555");
    other->Type = DraggableItemType::AppleTree;
    other->Level = 3;
    const auto& own = *bed->GetDragAndDropComponent().GetDraggable();
    try {
        bed->GetOnItemLevelIncreasedEvent()->Invoke(other);
        FAIL() << "accepted another building's level";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Incorrect draggable received event. Called for "
                                         "11111111-2222-4333-8444-555555555555 AppleTree, received " +
                                             own.Id + " Bed");
    }
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeToProduce(), 60);
}

// The crop is given up at once for the bed's state, but its component and models are checked after
// a frame. Nothing is credited for it, and the bed can be planted again after the battle.
TEST_F(BedTest, ABedDestroyedInABattleLosesItsCropAndLooksDestroyedUntilTheBattleEnds) {
    auto destroyedLook = std::make_shared<engine::Material>(engine::Color{0.2f, 0.2f, 0.2f, 1});
    bed->destroyedMaterial = destroyedLook;
    bed->PlantIfCan(ProducibleItemType::Corn);
    Frame(30);
    bed->OnDestroyed();
    bed->OnDestroyed();  // hit again before the end: the own look is still the one kept
    EXPECT_EQ(renderer->material, destroyedLook);
    EXPECT_EQ(bed->OccupiedByPlantItemType(), std::nullopt);
    Frame(1);
    EXPECT_EQ(bed->GetProducible(), nullptr);
    EXPECT_EQ(ModelsShown(), 0u);
    EXPECT_EQ(Count(ProducibleItemType::Corn), 0);
    bed->OnBattleEnd();
    EXPECT_EQ(renderer->material, ownLook);
    EXPECT_TRUE(bed->PlantIfCan(ProducibleItemType::Corn));
}

// Adds what taps need on top of a plain bed: the planting panel and a bare widget in place of the
// level panel, which is found by name and handed to the UI.
class BedTapTest : public BedTest {
protected:
    void SetUp() override {
        BedTest::SetUp();
        PlantingPanelTemplate::Register();
        engine::TemplateLibrary::Add(engine::Template("TestLevelPanel", [](engine::SceneObject& root) {
            engine::WidgetFactory::MakeWidget(root);
        }));
        ui->levelPanelTemplate = engine::TemplateLibrary::Find("TestLevelPanel");
        Frame(0.01f);
    }
};

// The battle start serves as the way to close both panels between the two taps. The second tap
// then meets a planted bed, where the planting panel would have nothing to offer.
TEST_F(BedTapTest, TappingTheBedOpensTheLevelPanelAndWhileEmptyThePlantingPanel) {
    Tap(BedOnScreen());
    ASSERT_NE(bed->LevelPanel(), nullptr);
    EXPECT_EQ(bed->LevelPanel()->Name(), "TestLevelPanel(Clone)");
    ASSERT_NE(bed->DragItemPanel(), nullptr);
    EXPECT_EQ(bed->DragItemPanel()->Name(), "PlantingPanel(Clone)");
    EXPECT_EQ(bed->DragItemPanel()->Parent(), canvas);

    bed->OnBattleStart();
    Frame(0.01f);
    EXPECT_EQ(bed->LevelPanel(), nullptr);
    EXPECT_EQ(bed->DragItemPanel(), nullptr);

    bed->PlantIfCan(ProducibleItemType::Corn);
    Frame(0.01f);
    Tap(BedOnScreen());
    EXPECT_NE(bed->LevelPanel(), nullptr);
    EXPECT_EQ(bed->DragItemPanel(), nullptr);
}

TEST_F(BedTapTest, TappingAGrowingCropShowsTheTimeLeftUntilItIsRipe) {
    engine::TemplateLibrary::Add(engine::Template("TestTimeLeftPanel", [](engine::SceneObject& root) {
        engine::WidgetFactory::MakeWidget(root);
    }));
    ui->producibleTimeLeftPanel = engine::TemplateLibrary::Find("TestTimeLeftPanel");
    bed->PlantIfCan(ProducibleItemType::Corn);
    Frame(10);
    Tap(BedOnScreen());
    // Held through a Ref, because the panel is destroyed while the test still looks at it; the Ref
    // then turns false instead of dangling.
    engine::Ref<engine::SceneObject> timeLeft(bed->GetProducible()->ProducibleTimeLeftPanel());
    ASSERT_TRUE(timeLeft);
    EXPECT_EQ(timeLeft->Name(), "TestTimeLeftPanel(Clone)");
    EXPECT_NE(bed->LevelPanel(), nullptr);
    Frame(60);  // ripe: the time-left panel goes
    EXPECT_FALSE(timeLeft);
    EXPECT_EQ(bed->GetProducible()->ProducibleTimeLeftPanel(), nullptr);
}

// While a bed is being moved, touches belong to the drag, so a tap on the same spot must not open
// panels over it.
TEST_F(BedTapTest, TappingABedThatIsBeingMovedOpensNothing) {
    bed->GetDragAndDropComponent().SetDraggingInProgress(true);
    Tap(BedOnScreen());
    EXPECT_EQ(bed->LevelPanel(), nullptr);
    EXPECT_EQ(bed->DragItemPanel(), nullptr);
}

// Two touches in a row that are no tap on the bed: one held for 0.3 s before it ends, and a quick
// one on the ground beside it. The panels are checked after both, so either would be noticed.
TEST_F(BedTapTest, ALongPressOrAMissOpensNothing) {
    Frame(0.01f, {TouchAt(BedOnScreen(), engine::TouchPhase::Began)});
    Frame(0.3f, {TouchAt(BedOnScreen(), engine::TouchPhase::Stationary)});
    Frame(0.01f, {TouchAt(BedOnScreen(), engine::TouchPhase::Ended)});
    Tap(ScreenOf({8, 0, 5}));
    EXPECT_EQ(bed->LevelPanel(), nullptr);
    EXPECT_EQ(bed->DragItemPanel(), nullptr);
}

}  // namespace
