/*
 * Tests the production core shared by the producible kinds: start, gathering time, turning ready,
 * touches, collection and the dump. A probe subclass logs the hooks the core calls, so the tests
 * can compare their order as well as the resulting record. Start runs in the first frame, either
 * making a new record or taking up a loaded one, and later frames add time until the reduced
 * production time is reached. Corn serves throughout, with 60 s to produce, a yield of 2 and 5 XP.
 */
#include <gtest/gtest.h>

#include "engine/Uuid.h"
#include "engine/ui/Image.h"
#include "game/production/ProducibleBase.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

// Records which of the kind's hooks the core calls, in order.
class ProbeProducible : public ProducibleBase {
public:
    std::vector<std::string> calls;
    // Both flags start at the value that fails the test, so an OnReady that is never called cannot
    // pass for a correct one.
    bool readyFlagInOnReady = true;
    bool timeLeftPanelAliveInOnReady = false;

    void OnStationDestroyed() override { calls.push_back("destroyed"); }
    // Opens the protected collection step to the tests. The two flags choose between restarting,
    // removing the component and removing the whole object.
    void Collect(bool startAgain, bool destroyObject) { OnProducibleCollected(startAgain, destroyObject); }
    void GiveTimeLeftPanel(engine::SceneObject* panel) { producibleTimeLeftPanel = panel; }

protected:
    // Looks up the catalogue item the core needs for its production time, so ProducibleType must
    // hold a value by the time this runs.
    void ChildOnBeginStart() override {
        calls.push_back("begin");
        producibleItem = GetProducibleItemsManager().GetProducibleItem(*ProducibleType);
    }
    void ChildOnEndStart() override { calls.push_back("end"); }
    void OnTouchWhenReady(const engine::Touch&) override { calls.push_back("touchReady"); }
    void OnTouchWhenNotReady(const engine::Touch&) override { calls.push_back("touchNotReady"); }
    void ChildUpdate() override { calls.push_back("update"); }
    // Captures what a kind can see at this moment: whether the record is already flagged and
    // whether the time-left panel still exists. Neither can be told after the frame, when both
    // have changed.
    void OnReady(bool fromStart) override {
        calls.push_back(fromStart ? "ready(start)" : "ready(tick)");
        readyFlagInOnReady = GetProducibleState()->IsReady;
        timeLeftPanelAliveInOnReady = producibleTimeLeftPanel.Get() != nullptr;
    }
};

class ProducibleBaseTest : public ProductionFixture {
protected:
    // Pass no type when a record will be loaded, since the record then supplies it. Nothing starts
    // until the next frame, so the caller can still load a record or set a multiplier.
    ProbeProducible* MakeProbe(std::optional<ProducibleItemType> type = ProducibleItemType::Corn) {
        auto* probe = engine.GetScene().CreateObject("Producer")->AddComponent<ProbeProducible>();
        probe->ProducibleType = type;
        return probe;
    }
    // The fixed Id lets a test tell a loaded record from one the core made itself, which gets a
    // new Id.
    static std::shared_ptr<ProducibleState> Record(float totalTime, bool ready = false, bool waiting = false) {
        auto state = std::make_shared<ProducibleState>("00000000-0000-4000-8000-000000000001");
        state->Type = ProducibleItemType::Corn;
        state->TotalTime = totalTime;
        state->IsReady = ready;
        state->IsWaiting = waiting;
        return state;
    }
    using Calls = std::vector<std::string>;
};

// A reduction of 0.25 leaves 60 - 15 = 45 s, and three frames of 15 s land exactly on it, so
// reaching the limit is enough. OnReady runs while IsReady is still false and the panel is still
// alive; the flag is set and the panel destroyed after it. The log also shows OnReady coming
// before that frame's ChildUpdate.
TEST_F(ProducibleBaseTest, BecomesReadyExactlyAtTheReducedTimeAfterTheKindSawItNotReady) {
    ProbeProducible* probe = MakeProbe();
    probe->UpdateTimeToProduceReducedMultiplier(0.25f);  // 60 s -> 45 s
    Frame(15);
    Frame(15);
    const auto& state = probe->GetProducibleState();
    ASSERT_TRUE(state);
    EXPECT_TRUE(engine::Uuid::IsValidText(state->Id));
    EXPECT_EQ(state->Type, ProducibleItemType::Corn);
    EXPECT_FLOAT_EQ(probe->TimeToProduce(), 45);
    EXPECT_FLOAT_EQ(state->TotalTime, 30);
    EXPECT_FALSE(state->IsReady);

    engine::SceneObject* timeLeft = engine.GetScene().CreateObject("TimeLeftPanel");
    const engine::Ref<engine::SceneObject> timeLeftRef(timeLeft);
    probe->GiveTimeLeftPanel(timeLeft);
    Frame(15);
    EXPECT_TRUE(state->IsReady);
    EXPECT_FALSE(probe->readyFlagInOnReady);
    EXPECT_TRUE(probe->timeLeftPanelAliveInOnReady);
    EXPECT_FALSE(timeLeftRef);  // destroyed with the frame
    EXPECT_EQ(probe->ProducibleTimeLeftPanel(), nullptr);
    EXPECT_EQ(probe->calls, (Calls{"begin", "end", "update", "update", "ready(tick)", "update"}));
}

// A record flagged ready announces itself during start; one at 100 s but not flagged does so in
// its first tick, as any finished production would. Neither does it again in the two frames that
// follow.
TEST_F(ProducibleBaseTest, LoadedRecordsKeepTheirIdentityAndBecomeReadyOnce) {
    struct Case {
        const char* name;
        float totalTime;
        bool ready;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"ready when saved", 10, true, {"begin", "end", "ready(start)", "update", "update", "update"}},
        {"past its time but not flagged", 100, false, {"begin", "end", "ready(tick)", "update", "update", "update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeProducible* probe = MakeProbe(std::nullopt);
        auto record = Record(c.totalTime, c.ready);
        probe->LoadProducible(record);
        EXPECT_EQ(probe->ProducibleType, ProducibleItemType::Corn);
        Frame(1);
        Frame(1);
        Frame(1);
        // The same object, not a copy, so whoever handed over the record sees its changes.
        EXPECT_EQ(probe->GetProducibleState(), record);
        EXPECT_EQ(record->Id, "00000000-0000-4000-8000-000000000001");
        EXPECT_TRUE(record->IsReady);
        EXPECT_EQ(probe->calls, c.expected);
        // Removal takes effect with the frame. One of zero length clears the probe away without
        // adding time, so the next case begins with a single producer.
        engine.GetScene().Destroy(probe->GetObject());
        Frame(0);
    }
}

// Halving the need at 40 s moves the limit from 60 to 30 but leaves the 40 s as they are. The next
// tick, however short, then finds the time already past the limit.
TEST_F(ProducibleBaseTest, RaisingTheImprovementMovesTheThresholdWithoutRescalingTime) {
    ProbeProducible* probe = MakeProbe();
    Frame(20);
    Frame(20);
    ASSERT_FALSE(probe->GetProducibleState()->IsReady);
    probe->UpdateTimeToProduceReducedMultiplier(0.5f);
    EXPECT_FLOAT_EQ(probe->GetProducibleState()->TotalTime, 40);
    Frame(0.5f);
    EXPECT_TRUE(probe->GetProducibleState()->IsReady);
    EXPECT_FLOAT_EQ(probe->GetProducibleState()->TotalTime, 40.5f);
}

// A multiplier of 1 leaves 60 - 60 = 0 s and 1.5 leaves 60 - 90 = -30 s. Either would be ready at
// once, so start refuses a time that is not above zero, just as it refuses a missing kind.
TEST_F(ProducibleBaseTest, StartWithoutATimeOrAKindIsRejectedAndTheProducibleStaysIdle) {
    struct Case {
        const char* name;
        std::optional<ProducibleItemType> type;
        float multiplier;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"fully reduced time", ProducibleItemType::Corn, 1.0f,
         "Either TimeToProduce is null --> 0, or ProducibleType is null -> Corn"},
        {"reduced below zero", ProducibleItemType::Corn, 1.5f,
         "Either TimeToProduce is null --> -30, or ProducibleType is null -> Corn"},
        {"no kind", std::nullopt, 0, "Either TimeToProduce is null --> 0, or ProducibleType is null -> "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error log is shared between cases, and the check below expects exactly one entry.
        engine::Log::Clear();
        ProbeProducible* probe = MakeProbe(c.type);
        probe->UpdateTimeToProduceReducedMultiplier(c.multiplier);
        Frame(100, {TouchAt({10, 10}, engine::TouchPhase::Began)});
        Frame(100);
        // One error after two frames shows that a failed start is not tried again on each frame.
        ASSERT_EQ(engine::Log::Errors().size(), 1u);
        EXPECT_EQ(engine::Log::Errors().front(), c.message);
        EXPECT_EQ(probe->GetProducibleState(), nullptr);
        // Passes whether or not start got as far as its first hook, but fails on any end, update,
        // touch or ready call.
        for (const auto& call : probe->calls) EXPECT_EQ(call, "begin");
        engine.GetScene().Destroy(probe->GetObject());
        Frame(0);
    }
}

// The record holds 70 s, more than Corn's 60, so nothing but the waiting flag keeps it from
// turning ready. The start hooks still run, while time, touches and ChildUpdate are all held back.
TEST_F(ProducibleBaseTest, AWaitingRecordNeitherAdvancesNorHandlesAnything) {
    ProbeProducible* probe = MakeProbe(std::nullopt);
    probe->LoadProducible(Record(70, false, true));
    for (int i = 0; i < 3; ++i) Frame(5, {TouchAt({10, 10}, engine::TouchPhase::Began)});
    EXPECT_FLOAT_EQ(probe->GetProducibleState()->TotalTime, 70);
    EXPECT_FALSE(probe->GetProducibleState()->IsReady);
    EXPECT_EQ(probe->calls, (Calls{"begin", "end"}));
}

// A touch on a ready producible takes the place of ChildUpdate for that frame, while one on a
// producing one comes before it. Edit mode blocks only the ready handler. Two fingers, or a finger
// on a widget, reach neither.
TEST_F(ProducibleBaseTest, TouchesReachOnlyTheHandlerTheStateAllows) {
    struct Case {
        const char* name;
        bool ready;
        bool editMode;
        int touches;
        bool overWidget;
        Calls perFrame;
    };
    const std::vector<Case> cases = {
        {"ready, one touch", true, false, 1, false, {"touchReady"}},
        {"ready in edit mode", true, true, 1, false, {"update"}},
        {"producing in edit mode", false, true, 1, false, {"touchNotReady", "update"}},
        {"producing, one touch", false, false, 1, false, {"touchNotReady", "update"}},
        {"ready, two touches", true, false, 2, false, {"update"}},
        {"producing, two touches", false, false, 2, false, {"update"}},
        {"ready, finger on a widget", true, false, 1, true, {"update"}},
        {"producing, finger on a widget", false, false, 1, true, {"update"}},
        {"no touch", false, false, 0, false, {"update"}},
    };
    // Covers the screen from (0, 0) to (100, 100). The touch at (50, 50) falls on it and the one
    // at (600, 400) is clear of it.
    engine::SceneObject* widget =
        engine::WidgetFactory::Create(*canvas, "Button", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    engine::WidgetFactory::AddImage(*widget, engine::Color{1, 1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager->SetIsInEditMode(c.editMode);
        ProbeProducible* probe = MakeProbe(std::nullopt);
        probe->LoadProducible(Record(c.ready ? 60 : 0, c.ready));
        // Lets start run and log its hooks. They are then cleared, so the expected lists hold only
        // what the touched frame adds.
        Frame(0.01f);
        probe->calls.clear();
        const engine::vec2 at = c.overWidget ? engine::vec2{50, 50} : engine::vec2{600, 400};
        std::vector<engine::Touch> touches;
        for (int i = 0; i < c.touches; ++i) touches.push_back(TouchAt(at + engine::vec2{i * 30.0f, 0}, engine::TouchPhase::Moved));
        Frame(0.01f, touches);
        EXPECT_EQ(probe->calls, c.perFrame);
        engine.GetScene().Destroy(probe->GetObject());
        Frame(0);
    }
}

TEST_F(ProducibleBaseTest, CollectingCreditsTheCatalogueYieldAndXPThenRestartsOrRemoves) {
    struct Case {
        const char* name;
        bool startAgain;
        bool destroyObject;
    };
    const std::vector<Case> cases = {
        {"restart (trees)", true, false},
        {"remove the component (beds, animals)", false, false},
        {"remove the object (generators)", false, true},
    };
    Frame(0);  // the inventory gets its keys
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stock and XP carry over from case to case, so the gains are measured as differences.
        const int cornBefore = Count(ProducibleItemType::Corn);
        const int xpBefore = player->XPAmount();
        ProbeProducible* probe = MakeProbe(std::nullopt);
        auto record = Record(60, true);
        probe->LoadProducible(record);
        Frame(0.5f);
        probe->Collect(c.startAgain, c.destroyObject);
        EXPECT_EQ(Count(ProducibleItemType::Corn), cornBefore + 2);
        EXPECT_EQ(player->XPAmount(), xpBefore + 5);
        // The old record is no longer ready once collected, so someone still holding it cannot
        // take it for a crop to collect.
        EXPECT_FALSE(record->IsReady);
        // The restart is immediate: a new record with its own Id and no time is there before
        // another frame has run.
        if (c.startAgain) {
            const auto& fresh = probe->GetProducibleState();
            ASSERT_TRUE(fresh);
            EXPECT_NE(fresh->Id, record->Id);
            EXPECT_EQ(fresh->TotalTime, 0);
            EXPECT_FALSE(fresh->IsReady);
        } else {
            EXPECT_EQ(probe->GetProducibleState(), nullptr);
            engine::SceneObject* object = probe->GetObject();
            // Tells after the frame whether the object survived, without touching memory that may
            // be gone. The state, by contrast, is dropped at once.
            engine::Ref<engine::SceneObject> objectRef(object);
            Frame(0);
            EXPECT_EQ(static_cast<bool>(objectRef), !c.destroyObject);
            if (objectRef) {
                EXPECT_EQ(objectRef->GetComponent<ProbeProducible>(), nullptr);
                engine.GetScene().Destroy(object);
            }
            // The object is already destroyed or marked for it, so the shared cleanup below must
            // be skipped; probe no longer points to a live component.
            continue;
        }
        engine.GetScene().Destroy(probe->GetObject());
        Frame(0);
    }
}

// The check comes before any credit, so a refused collection leaves stock, XP and record as they
// were. The message carries the kind and the 15 s gathered so far.
TEST_F(ProducibleBaseTest, CollectingBeforeReadyRaisesAndChangesNothing) {
    ProbeProducible* probe = MakeProbe();
    Frame(15);
    const auto record = probe->GetProducibleState();
    try {
        probe->Collect(false, false);
        FAIL() << "collected an unripe crop";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Producible state is not ready yet, Corn - 15");
    }
    EXPECT_EQ(Count(ProducibleItemType::Corn), 0);
    EXPECT_EQ(player->XPAmount(), 0);
    EXPECT_EQ(probe->GetProducibleState(), record);
    // Had the refused call asked for the component's removal, this frame would carry it out, so
    // the check after it would notice.
    Frame(0);
    EXPECT_NE(probe->GetObject()->GetComponent<ProbeProducible>(), nullptr);
}

// The dump gives the time after the reduction, 60 - 6 = 54 s, not the catalogue's 60. A null
// producible becomes a null entry, so positions in the list still match the input.
TEST_F(ProducibleBaseTest, DumpShowsTheRecordWithTheReducedTime) {
    ProbeProducible* probe = MakeProbe();
    EXPECT_TRUE(probe->DumpProduction().is_null());  // no record before its first tick
    probe->UpdateTimeToProduceReducedMultiplier(0.1f);
    Frame(12.5f);
    const auto states = SavableProduction::DumpStates({probe, nullptr});
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["Id"], probe->GetProducibleState()->Id);
    EXPECT_EQ(states[0]["Type"], "Corn");
    EXPECT_FLOAT_EQ(states[0]["TotalTime"].get<float>(), 12.5f);
    EXPECT_EQ(states[0]["IsReady"], false);
    EXPECT_EQ(states[0]["IsWaiting"], false);
    EXPECT_FLOAT_EQ(states[0]["TimeToProduce"].get<float>(), 54);
    EXPECT_TRUE(states[1].is_null());
}

}  // namespace
