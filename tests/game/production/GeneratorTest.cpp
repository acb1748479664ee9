/*
 * Exercises a generator's cooking queue from paying the ingredients to collecting the result, by
 * calling the controller, invoking its events and stepping frames of chosen length. Cook takes
 * ingredients from the inventory and appends a cooking. One cooking produces while those queued
 * behind it wait, and a cooking that turns ready releases the next and opens the ready panel.
 * Collecting goes through an event that carries the cooking's state record, so the tests hold on
 * to records to replay a collection later. The remaining tests cover destruction, level rises,
 * loading, saving and taps, and many rely on object removal being requested at once but carried
 * out only when the frame ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/grid/GridManager.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/production/ProducibleImprovement.h"
#include "game/save/Draggable.h"
#include "game/save/ObjectOnGridSaveData.h"
#include "tests/game/production/GeneratorFixture.h"

using namespace oatvale;
using generator_test::GeneratorFixture;

namespace {

class GeneratorTest : public GeneratorFixture {};

// Stock on hand before the attempt and the exact text of the exception it must raise. The stock is
// also the amount that must still be there afterwards.
struct ShortCase {
    int corn, wheat;
    const char* error;
};

// One CowFeed costs 2 Corn and 3 Wheat. With 2 and 2 the Corn would suffice, so that case shows
// that nothing is deducted until the whole recipe has been checked. With 0 and 0 both are short
// and the message names Corn, the first one checked.
TEST_F(GeneratorTest, CookingTakesEveryIngredientAtOnceOrNothing) {
    const ShortCase cases[] = {
        {1, 3, "Cannot cook CowFeed, not enough Corn.2 items are needed, 1"},
        {2, 2, "Cannot cook CowFeed, not enough Wheat.3 items are needed, 2"},
        {0, 0, "Cannot cook CowFeed, not enough Corn.2 items are needed, 0"},
    };
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.error);
        // A fresh generator for each case, so the checks for an empty queue and a single child
        // cannot be affected by an earlier attempt.
        GeneratorController* generator = MakeGenerator();
        Set(Type::Corn, c.corn);
        Set(Type::Wheat, c.wheat);
        try {
            Cook(generator, Type::CowFeed);
            ADD_FAILURE() << "cooked without enough";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(Count(Type::Corn), c.corn);
        EXPECT_EQ(Count(Type::Wheat), c.wheat);
        EXPECT_TRUE(generator->Producibles().empty());
        // A refused cooking must not leave a half-made object under the building either.
        EXPECT_EQ(generator->GetObject()->Children().size(), 1u);  // only the emblem
    }

    GeneratorController* generator = MakeGenerator();
    // Enough of both this time: 3 - 2 leaves 1 Corn and 3 - 3 leaves no Wheat.
    Set(Type::Corn, 3);
    Set(Type::Wheat, 3);
    Cook(generator, Type::CowFeed);
    EXPECT_EQ(Count(Type::Corn), 1);
    EXPECT_EQ(Count(Type::Wheat), 0);
    ASSERT_EQ(generator->Producibles().size(), 1u);
    EXPECT_EQ(generator->Producibles()[0]->ProducibleType, Type::CowFeed);
}

// A waiting cooking gathers no time at all, so its clock starts from zero when the one ahead
// finishes, not from when it was queued.
TEST_F(GeneratorTest, ASecondCookingWaitsWithNoTimeUntilTheFirstIsReadyThenProduces) {
    GeneratorController* generator = MakeGenerator();
    // ChickenFeed costs 3 Corn, so this pays for exactly two.
    Give(Type::Corn, 6);
    Cook(generator, Type::ChickenFeed);
    // Gives the first cooking a tick of its own, so that it is already producing when the second
    // is queued. The 0.01 s counts: after the two long frames its total is 0.01 + 10 + 10 = 20.01.
    Frame(0.01f);
    Cook(generator, Type::ChickenFeed);
    Frame(10);
    Frame(10);
    EXPECT_FALSE(State(generator, 0).IsWaiting);
    EXPECT_NEAR(State(generator, 0).TotalTime, 20.01f, 1e-4);
    EXPECT_TRUE(State(generator, 1).IsWaiting);
    EXPECT_EQ(State(generator, 1).TotalTime, 0);
    EXPECT_TRUE(generator->IsCooking());
    EXPECT_EQ(generator->ProducibleReadyPanel(), nullptr);

    // Brings the first to 39.01 s, just short of its 40, so the second must still be held back.
    Frame(19);
    EXPECT_TRUE(State(generator, 1).IsWaiting);
    EXPECT_EQ(State(generator, 1).TotalTime, 0);
    Frame(1);  // the first reaches its 40 s; the second runs from this very frame on
    EXPECT_TRUE(State(generator, 0).IsReady);
    EXPECT_FALSE(State(generator, 1).IsWaiting);
    // The frame that takes the first to 40.01 s also counts in full for the second, because the
    // first is ticked before it and releases it within that frame.
    EXPECT_FLOAT_EQ(State(generator, 1).TotalTime, 1);
    ASSERT_NE(generator->ProducibleReadyPanel(), nullptr);
    EXPECT_EQ(ReadyPicture(generator), Icon(Type::ChickenFeed));
    Frame(5);
    EXPECT_FLOAT_EQ(State(generator, 1).TotalTime, 6);
}

// Waiting depends on whether something ahead is still producing, not on the queue being empty. Two
// finished cookings block nobody, so the third starts with its first tick and has the whole 3 s.
TEST_F(GeneratorTest, CookingWhileEveryQueuedCookingIsReadyProducesAtOnce) {
    GeneratorController* generator = MakeGenerator();
    generator->LoadProducible(Record("a1b2c3d4-0000-4000-8000-000000000001", Type::ChickenFeed, 40, true, false));
    generator->LoadProducible(Record("a1b2c3d4-0000-4000-8000-000000000002", Type::CowFeed, 50, true, false));
    Frame(0.01f);
    Give(Type::Corn, 3);
    Cook(generator, Type::ChickenFeed);
    Frame(3);
    EXPECT_FALSE(State(generator, 2).IsWaiting);
    EXPECT_FLOAT_EQ(State(generator, 2).TotalTime, 3);
}

TEST_F(GeneratorTest, TheReadyPanelStaysWhileAnyCookingIsReadyAndShowsTheFirstReadyPicture) {
    GeneratorController* generator = MakeGenerator();
    Give(Type::Corn, 5);
    Give(Type::Wheat, 3);
    Cook(generator, Type::CowFeed);
    Frame(0.01f);
    Cook(generator, Type::ChickenFeed);
    Frame(50);   // CowFeed ready, ChickenFeed released
    Frame(40);   // ChickenFeed ready too
    ASSERT_TRUE(State(generator, 1).IsReady);
    EXPECT_EQ(ReadyPicture(generator), Icon(Type::CowFeed));  // the second ready item does not change it

    // The shared pointer keeps the record alive after the queue drops it, so the same collection
    // can be replayed below.
    const auto first = generator->Producibles()[0]->GetProducibleState();
    engine::SceneObject* firstObject = generator->Producibles()[0]->GetObject();
    const ProducibleItem& cowFeed = catalogue->GetProducibleItem(Type::CowFeed);
    // Collecting names the cooking by its record. The queue shrinks at once, while the cooking's
    // object is only marked for destruction and can still be asked about until the frame ends.
    generator->GetOnCollectClickedEvent()->Invoke(first);
    EXPECT_TRUE(firstObject->IsDestroyRequested());
    EXPECT_EQ(Count(Type::CowFeed), cowFeed.IncreaseOnCollection);
    EXPECT_EQ(player->XPAmount(), cowFeed.XPForCollection);
    ASSERT_EQ(generator->Producibles().size(), 1u);
    // ChickenFeed is still ready, so the panel must outlive the first collection. It goes when the
    // last ready cooking is collected.
    EXPECT_NE(generator->ProducibleReadyPanel(), nullptr);

    // A record the queue no longer has (collected, or lost with the generator) changes nothing.
    generator->GetOnCollectClickedEvent()->Invoke(first);
    EXPECT_EQ(Count(Type::CowFeed), cowFeed.IncreaseOnCollection);

    generator->GetOnCollectClickedEvent()->Invoke(generator->Producibles()[0]->GetProducibleState());
    EXPECT_TRUE(generator->Producibles().empty());
    EXPECT_EQ(generator->ProducibleReadyPanel(), nullptr);
    EXPECT_EQ(Count(Type::ChickenFeed), catalogue->GetProducibleItem(Type::ChickenFeed).IncreaseOnCollection);

    // The next ready cooking opens a fresh panel with its own picture.
    Give(Type::Corn, 3);
    Cook(generator, Type::ChickenFeed);
    Frame(0.01f);
    Frame(40);
    EXPECT_EQ(ReadyPicture(generator), Icon(Type::ChickenFeed));
}

// A component that presses cook from its own frame tick, ahead of the generator's cookings.
class CookInTheFrame : public engine::Component {
public:
    std::function<void()> cook;

protected:
    void Update() override {
        // Empties the member before running the callback, so the press happens in one frame only
        // even though Update keeps being called.
        if (cook) std::exchange(cook, nullptr)();
    }
};

// The release is normally given when the cooking ahead turns ready. A cooking that has not ticked
// by then could miss it and wait forever, and this test guards against that.
TEST_F(GeneratorTest, ACookingQueuedInTheFrameTheOneAheadFinishesStillGetsToProduce) {
    // Made before the generator so that its Update runs first; the case depends on the press
    // coming before the cooking ahead finishes.
    auto* presser = engine.GetScene().CreateObject("Presser")->AddComponent<CookInTheFrame>();
    GeneratorController* generator = MakeGenerator();
    Give(Type::Corn, 6);
    Cook(generator, Type::ChickenFeed);
    Frame(0.01f);
    // Leaves the first at 39.91 s, so the next one-second frame is certain to finish it.
    Frame(39.9f);
    ASSERT_FALSE(State(generator, 0).IsReady);

    // In this frame the new cooking is queued behind a producing one, and then that one finishes
    // before the new cooking has had its first tick.
    presser->cook = [&] { Cook(generator, Type::ChickenFeed); };
    Frame(1);
    ASSERT_TRUE(State(generator, 0).IsReady);
    Frame(1);
    Frame(1);
    EXPECT_FALSE(State(generator, 1).IsWaiting);
    // Two frames of 1 s have passed since the one in which it was queued. That frame adds nothing,
    // unlike the release of a cooking that has already ticked, which counts its frame.
    EXPECT_FLOAT_EQ(State(generator, 1).TotalTime, 2);
    EXPECT_TRUE(generator->IsCooking());
}

// The queue is built to hold all three conditions at once: the first is ready after 40.01 s, the
// second produces because nothing ahead of it is still running, and the third waits behind the
// second.
TEST_F(GeneratorTest, DestroyedWithThreeCookingsItLosesTheQueueAndIsGreyUntilTheBattleEnds) {
    GeneratorController* generator = MakeGenerator();
    Give(Type::Corn, 9);
    Cook(generator, Type::ChickenFeed);
    Frame(0.01f);
    Frame(40);
    Cook(generator, Type::ChickenFeed);
    Cook(generator, Type::ChickenFeed);
    Frame(1);
    ASSERT_EQ(generator->Producibles().size(), 3u);
    ASSERT_TRUE(State(generator, 0).IsReady);
    const auto ready = generator->Producibles()[0]->GetProducibleState();
    // The objects are noted beforehand because OnDestroyed empties the queue. Their pointers stay
    // usable for the checks below, since removal waits for the end of the frame.
    std::vector<engine::SceneObject*> cookings;
    for (auto* c : generator->Producibles()) cookings.push_back(c->GetObject());
    engine::SceneObject* panel = generator->ProducibleReadyPanel();
    const engine::Color ownColor = sprite->material->BaseColor();

    generator->OnDestroyed();
    // The sprite is already grey here. If this call took the present colour as the one to restore,
    // OnBattleEnd would bring back grey, which the last check would catch.
    generator->OnDestroyed();  // a second hit in the same battle
    for (engine::SceneObject* c : cookings) EXPECT_TRUE(c->IsDestroyRequested());
    EXPECT_TRUE(panel->IsDestroyRequested());
    EXPECT_TRUE(generator->Producibles().empty());
    EXPECT_EQ(sprite->material->BaseColor(), GeneratorController::kDestroyedColor);
    EXPECT_EQ(Count(Type::Corn), 0);  // the ingredients are not returned
    Frame(1);

    generator->GetOnCollectClickedEvent()->Invoke(ready);  // a slot of a panel left open
    EXPECT_EQ(Count(Type::ChickenFeed), 0);
    EXPECT_EQ(generator->ProducibleReadyPanel(), nullptr);

    generator->OnBattleEnd();
    EXPECT_EQ(sprite->material->BaseColor(), ownColor);
}

// A rise changes how long a cooking needs, not the time it has gathered. The first has 35.01 s, so
// once the need drops below that, a tiny frame is enough to finish it and release the second. The
// waiting cooking gets the shorter time as well.
TEST_F(GeneratorTest, ALevelRiseShortensEveryQueuedCookingAtOnce) {
    GeneratorController* generator = MakeGenerator();
    Give(Type::Corn, 6);
    Cook(generator, Type::ChickenFeed);
    Frame(0.01f);
    Cook(generator, Type::ChickenFeed);
    Frame(35);
    const std::shared_ptr<Draggable>& own = generator->GetDragAndDropComponent().GetDraggable();
    own->Level = 3;
    generator->GetOnItemLevelIncreasedEvent()->Invoke(own);
    // ChickenFeed's 40 s less the share that level 3 gives. A reduction of 0.25, for example,
    // would make it 30 s.
    const float reduced = 40 - 40 * ProducibleImprovement::TimeReduction(*own, 3);
    for (auto* cooking : generator->Producibles()) EXPECT_FLOAT_EQ(cooking->TimeToProduce(), reduced);
    // Guards the next step: if the reduction were too small, the first cooking would not be due
    // after 35.01 s and the checks below would prove nothing.
    ASSERT_LT(reduced, 35);
    Frame(0.01f);
    EXPECT_TRUE(State(generator, 0).IsReady);
    EXPECT_FALSE(State(generator, 1).IsWaiting);

    // A draggable that is not this generator's own is refused with an exception, and the cooking
    // times stay as the earlier rise left them.
    auto other = std::make_shared<Draggable>("11111111-2222-4333-8444-555555555555");
    other->Type = DraggableItemType::Kitchen;
    other->Level = 5;
    EXPECT_THROW(generator->GetOnItemLevelIncreasedEvent()->Invoke(other), std::runtime_error);
    EXPECT_FLOAT_EQ(generator->Producibles()[1]->TimeToProduce(), reduced);
}

// A cooking that was already ready when saved did its releasing before the save, so loading it
// must not let another one start. Only a cooking that turns ready while running does that;
// otherwise each load would set one more waiting cooking going beside the producing one.
TEST_F(GeneratorTest, ASavedQueueLoadsInOrderWithItsFlagsAndReleasesOnlyOnAFreshReady) {
    GeneratorController* generator = MakeGenerator();
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000a", Type::CowFeed, 50, true, false));
    generator->LoadProducible(nullptr);  // an absent entry holds no cooking
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000b", Type::ChickenFeed, 12, false, false));
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000c", Type::ChickenFeed, 0, false, true));
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000d", Type::CowFeed, 0, false, true));
    Frame(0.5f);
    // Five calls but four cookings: the null entry is skipped and leaves no gap in the order.
    ASSERT_EQ(generator->Producibles().size(), 4u);
    const char* ids[] = {"00000000-0000-4000-8000-00000000000a", "00000000-0000-4000-8000-00000000000b",
                         "00000000-0000-4000-8000-00000000000c", "00000000-0000-4000-8000-00000000000d"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(State(generator, i).Id, ids[i]);
    // Ready at start opens the panel without releasing anyone.
    EXPECT_NE(generator->ProducibleReadyPanel(), nullptr);
    EXPECT_EQ(ReadyPicture(generator), Icon(Type::CowFeed));
    EXPECT_TRUE(State(generator, 2).IsWaiting);
    EXPECT_TRUE(State(generator, 3).IsWaiting);
    EXPECT_FLOAT_EQ(State(generator, 1).TotalTime, 12.5f);

    // The producing one goes from 12.5 s to 40.5 s and passes its 40. One finish releases one
    // cooking, so the last stays behind the third.
    Frame(28);  // the producing one finishes: the first waiting one starts, the last keeps waiting
    EXPECT_TRUE(State(generator, 1).IsReady);
    EXPECT_FALSE(State(generator, 2).IsWaiting);
    EXPECT_TRUE(State(generator, 3).IsWaiting);
}

TEST_F(GeneratorTest, ATapOnTheGeneratorOpensItsPanelWithTheLevelPanelButNotWhileItIsDragged) {
    engine::TemplateLibrary::Add(engine::Template("TestLevelPanel", [](engine::SceneObject& root) {
        engine::WidgetFactory::MakeWidget(root);
    }));
    ui->levelPanelTemplate = engine::TemplateLibrary::Find("TestLevelPanel");
    GeneratorController* generator = MakeGenerator();
    Frame();
    const engine::vec2 onIt = ScreenOf({0.5f, 2, -0.5f});
    // The same point is tapped twice, first with the drag flag set and then without, so the flag
    // is the only difference between being ignored and opening the panels.
    generator->GetDragAndDropComponent().SetDraggingInProgress(true);
    Tap(onIt);
    EXPECT_EQ(generator->GeneratorPanel(), nullptr);
    EXPECT_EQ(generator->LevelPanel(), nullptr);

    generator->GetDragAndDropComponent().SetDraggingInProgress(false);
    Tap(ScreenOf({5, 0, 5}));  // beside it
    EXPECT_EQ(generator->GeneratorPanel(), nullptr);
    Tap(onIt);
    engine::SceneObject* panel = generator->GeneratorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "GeneratorPanel(Clone)");
    EXPECT_NE(generator->LevelPanel(), nullptr);

    // A tap on the ready bubble above the roof opens the panel as well.
    engine::Destroy(panel);
    // Loaded as ready, so a single frame opens the bubble. That frame also completes the
    // destruction of the old panel, which is why GeneratorPanel must be null before the bubble is
    // tapped.
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000a", Type::ChickenFeed, 40, true, false));
    Frame();
    engine::SceneObject* bubble = generator->ProducibleReadyPanel();
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(generator->GeneratorPanel(), nullptr);
    // Off to the side, so the ray through it misses the generator's own volume (this camera looks
    // straight down; the farm's looks at a slant past the roof).
    bubble->GetTransform().SetPosition({5, 5, 5});
    Frame(0.05f);
    Tap(ScreenOf(bubble->GetTransform().Position()));
    panel = generator->GeneratorPanel();
    ASSERT_NE(panel, nullptr);

    // A battle beginning closes both.
    generator->OnBattleStart();
    EXPECT_TRUE(panel->IsDestroyRequested());
    EXPECT_TRUE(generator->LevelPanel()->IsDestroyRequested());
}

TEST_F(GeneratorTest, TheSaveAndTheDumpFollowTheQueueEvenInTheFrameOfACollection) {
    auto* grid = engine.GetScene().CreateObject("GridManager")->AddComponent<GridManager>();
    GeneratorController* generator = MakeGenerator();
    // The generator is placed under the grid's object before saving, and the save then yields a
    // single record, the generator's own.
    generator->GetObject()->SetParent(grid->GetObject());
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000a", Type::ChickenFeed, 40, true, false));
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000b", Type::CowFeed, 3, false, false));
    generator->LoadProducible(Record("00000000-0000-4000-8000-00000000000c", Type::ChickenFeed, 0, false, true));
    Frame(0.5f);

    // Collected, its object goes only at the end of the frame: the save in between must not carry it.
    generator->GetOnCollectClickedEvent()->Invoke(generator->Producibles()[0]->GetProducibleState());
    // No frame runs between the collection and this save, so the collected cooking's object still
    // exists. The save has to follow the controller's queue; gathering cookings from the child
    // objects would bring the collected one back on loading and let it be collected twice.
    const auto records = grid->SaveObjectsOnGrid(false);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_TRUE(records[0]->ProducibleStates);
    const auto& saved = *records[0]->ProducibleStates;
    ASSERT_EQ(saved.size(), 2u);
    ASSERT_TRUE(saved[0] && saved[1]);
    EXPECT_EQ(saved[0]->Id, "00000000-0000-4000-8000-00000000000b");
    EXPECT_EQ(saved[1]->Id, "00000000-0000-4000-8000-00000000000c");
    EXPECT_TRUE(saved[1]->IsWaiting);

    // The dump must agree with the save on both content and order in that same frame.
    const nlohmann::json states = grid->DumpBuildings().at(0)["states"];
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["Id"], "00000000-0000-4000-8000-00000000000b");
    EXPECT_EQ(states[1]["IsWaiting"], true);

    // A cooking pressed in this very frame is in the save already, waiting, with no time yet.
    Give(Type::Corn, 3);
    // It waits because the second loaded record, at 3.5 s, is still producing. The save is taken
    // before the new cooking has had a tick, so its record must be complete as soon as Cook
    // returns.
    Cook(generator, Type::ChickenFeed);
    const auto withNew = grid->SaveObjectsOnGrid(false);
    ASSERT_EQ(withNew[0]->ProducibleStates->size(), 3u);
    const auto& fresh = withNew[0]->ProducibleStates->back();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Type, Type::ChickenFeed);
    EXPECT_TRUE(fresh->IsWaiting);
    EXPECT_EQ(fresh->TotalTime, 0);
}

}  // namespace
