/*
 * Raises a level-up event once per case and checks what the listeners joined by
 * LevelUpEffects::Connect do: card, interstitial, to-place refresh and analytics event. The
 * advertising and analytics services are shared by the whole process, so each case installs its
 * own and removes them at the end. The engine, its scene and the event live only as long as the
 * case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/ui/Canvas.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/session/LevelUpEffects.h"
#include "game/ui/LevelUpPanelController.h"
#include "game/ui/LevelUpPanelTemplate.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/game/session/RecordingSession.h"

namespace oatvale::testing {
namespace {

// The shipped listeners of the level-up event, raised by hand in a fresh scene with a loaded
// interstitial; the game manager double writes its to-place refresh to `effects`.
class LevelUpEffectsTest : public ::testing::Test {
protected:
    // Runs after every case as well as after the test, so it must bear being called twice in a
    // row. The queue is drained once the advertising is gone, so that work left by one case does
    // not run in the next.
    void TearDown() override {
        engine::AdvertisingService::Install(nullptr);
        InterstitialAdController::Reset();
        engine::MainThreadQueue::Drain();
        Analytics::Install(nullptr);
    }
};

TEST_F(LevelUpEffectsTest, EachListenerActsOnceForTheRaisedLevel) {
    struct Case {
        const char* name;
        bool withInterface;
        bool celebrateNow;
        size_t cards;
        int interstitials;
    };
    // A card that is shown keeps the interstitial back. With celebrateNow false neither appears,
    // yet the refresh and the analytics event are still expected.
    for (const Case& c : {Case{"card", true, true, 1, 0}, Case{"no card: the interstitial at once", false, true, 0, 1},
                          Case{"held back for the result card", true, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto analytics = std::make_shared<RecordingAnalytics>();
        Analytics::Install(analytics);
        Analytics::GetDefaultInstance();
        InterstitialAdController::Reset();
        HouseAdvertising::Options o;
        // Loading without a worker and with a clock fixed at 100 keeps the case free of thread
        // timing; the Drain below delivers what was queued.
        o.loadOnWorker = false;
        o.clock = [] { return 100.0; };
        engine::AdvertisingService::Install(std::make_unique<HouseAdvertising>(o));
        InterstitialAdController::Init();
        engine::MainThreadQueue::Drain();
        ASSERT_TRUE(InterstitialAdController::IsLoaded());

        engine::Engine engine;
        std::vector<std::string> effects;
        auto* session = engine.GetScene().CreateObject("GameManager")->AddComponent<RecordingSession>();
        session->effects = &effects;
        if (c.withInterface) {
            LevelUpPanelTemplate::Register();
            engine.GetScene().CreateObject("Canvas")->AddComponent<engine::Canvas>();
        }
        OnLevelUpEvent levelUp;
        LevelUpEffects::Connect(levelUp, *session);
        levelUp.Invoke(7, c.celebrateNow);

        const auto cards = engine.GetScene().FindComponentsOfType<LevelUpPanelController>();
        ASSERT_EQ(cards.size(), c.cards);
        if (!cards.empty()) EXPECT_EQ(cards[0]->Level(), 7);
        EXPECT_EQ(InterstitialAdController::ShownCount(), c.interstitials);
        // Comparing the whole list catches a second refresh as well as a missing one.
        EXPECT_EQ(effects, std::vector<std::string>{"to-place"});
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].name, Analytics::EventLevelUp);
        EXPECT_EQ(analytics->events[0].parameters,
                  (std::vector<AnalyticsParameter>{{Analytics::ParameterCharacter, "Main"}, {Analytics::ParameterLevel, 7}}));
        // Called by hand because the framework does so only after the last case. The scene is
        // still alive here and goes at the end of the loop body.
        TearDown();
    }
}

}  // namespace
}  // namespace oatvale::testing
