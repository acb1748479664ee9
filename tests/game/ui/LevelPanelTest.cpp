/*
 * Drives the level panel frame by frame over a real bed and checks what it shows, what it charges
 * and when it closes. The fixture registers the panel's template, installs house advertisements
 * that run on adClock, and records each level event in raised. A test opens the panel, calls it
 * directly or touches the screen, runs frames so that the effects arrive, and then reads the
 * texts, the level and the coins. The advertising service and its controllers are static and
 * outlive a test, so they are reset around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Screen.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/production/BedController.h"
#include "game/production/BedProducibleController.h"
#include "game/production/OnItemLevelIncreasedEvent.h"
#include "game/save/Draggable.h"
#include "game/save/PlayerProgress.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/ui/LevelPanelController.h"
#include "game/ui/LevelPanelTemplate.h"
#include "tests/game/production/ProductionFixture.h"

using namespace oatvale;
using production_test::ProductionFixture;

namespace {

// The shipped level panel over a bed, with the house advertisements on a clock of the test's own:
// loading at once, a rewarded advertisement granting its reward after five seconds of it.
class LevelPanelTest : public ProductionFixture {
protected:
    void SetUp() override {
        // The base goes first, because the building, the canvas and the player used below come
        // from it. No advertisement is loaded yet; a test that needs one calls Init itself.
        ProductionFixture::SetUp();
        LevelPanelTemplate::Register();
        InstallAds();
        bed = MakeBuilding<BedController>("Bed", DraggableItemType::Bed, {0, 0, 0});
        draggable = bed->GetDragAndDropComponent().GetDraggable();
        draggable->Id = "3f2a1b0c-9d8e-4f7a-8b6c-5d4e3f2a1b0c";
        event = bed->GetOnItemLevelIncreasedEvent();
        event->AddListener([this](const std::shared_ptr<Draggable>& d) { raised.push_back(d); });
        Frame(0.01f);
    }
    void TearDown() override {
        // The service's clock reads a member of this fixture, so the service has to go before the
        // fixture does. The queue is drained while the objects of the base still stand.
        engine::AdvertisingService::Install(nullptr);
        RewardedAdController::Reset();
        InterstitialAdController::Reset();
        engine::MainThreadQueue::Drain();
        ProductionFixture::TearDown();
    }
    void InstallAds() {
        RewardedAdController::Reset();
        HouseAdvertising::Options o;
        // Keeps the loading off a worker thread, so the outcome does not hang on thread timing; a
        // test still runs a frame before it expects the advertisement.
        o.loadOnWorker = false;
        // Read through this at each call, so adding to adClock is enough to move the advertisement
        // on.
        o.clock = [this] { return adClock; };
        engine::AdvertisingService::Install(std::make_unique<HouseAdvertising>(o));
    }
    // The advertisement's clock moves by that much, then a frame runs.
    void AdFrame(double seconds) {
        // The clock moves first, so that the frame already sees the new time. Game time advances
        // by only 0.01 whatever is passed.
        adClock += seconds;
        Frame(0.01f);
    }

    LevelPanelController* Open() {
        engine::SceneObject* panel = ui->ShowLevelPanel(draggable, event);
        // The reference turns false once the panel is destroyed, which is how the tests see it
        // close. The returned pointer does not, so it must not be used after that.
        panelRef = panel;
        return panel ? panel->GetComponent<LevelPanelController>() : nullptr;
    }
    void SetCoins(int coins) {
        // Sets the balance rather than adding to it, by loading a fresh progress with only the
        // coins filled in.
        PlayerProgress progress;
        progress.CoinsAmount = coins;
        player->LoadPlayerProgress(progress);
    }
    // A missing text gives a value that fails the comparison instead of crashing the test.
    static std::string TextOf(const engine::Text* text) { return text ? text->text : "<none>"; }
    int StarsLit(const LevelPanelController& panel) const {
        int lit = 0;
        for (const auto& star : panel.StarsPanel()->Children())
            lit += star->GetComponent<engine::Image>()->Opacity() == 1.0f ? 1 : 0;
        return lit;
    }
    engine::vec2 CentreOf(const engine::SceneObject& widget) const {
        return widget.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    double adClock = 0;
    BedController* bed = nullptr;
    std::shared_ptr<Draggable> draggable;
    std::shared_ptr<OnItemLevelIncreasedEvent> event;
    std::vector<std::shared_ptr<Draggable>> raised;
    engine::Ref<engine::SceneObject> panelRef;
};

TEST_F(LevelPanelTest, ABedAtLevelZeroAndAtLevelFive) {
    LevelPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panelRef->Name(), "LevelPanel(Clone)");
    EXPECT_EQ(TextOf(panel->NameText()), "Bed ");
    EXPECT_EQ(StarsLit(*panel), 0);
    EXPECT_EQ(TextOf(panel->CurrentBenefitsText()), "0%");
    EXPECT_EQ(TextOf(panel->CostText()), "100");
    EXPECT_EQ(TextOf(panel->FutureBenefitsText()), "- 10%");
    // A button that can be pressed also shows that the fixture's player starts with at least the
    // 100 coins of the first level.
    EXPECT_TRUE(panel->ImproveButton()->Interactable());
    EXPECT_EQ(TextOf(panelRef->Find("OrText")->GetComponent<engine::Text>()), "Or ");
    EXPECT_EQ(TextOf(panelRef->Find("ImproveButton/ImproveText")->GetComponent<engine::Text>()), "Improve ");
    EXPECT_EQ(TextOf(panelRef->Find("RewardedImproveButton/WatchAdText")->GetComponent<engine::Text>()), "Watch Ad ");

    // The first panel is destroyed and another opened, so the level set by hand is read afresh.
    // The old controller pointer is replaced along with it.
    engine::Destroy(panelRef.Get());
    draggable->Level = 5;
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(StarsLit(*panel), 5);
    EXPECT_EQ(TextOf(panel->CurrentBenefitsText()), "- 30%");
    EXPECT_EQ(TextOf(panel->CostText()), "0");
    EXPECT_EQ(TextOf(panel->FutureBenefitsText()), "0");
    EXPECT_FALSE(panel->ImproveButton()->Interactable());
    EXPECT_FALSE(panel->RewardedImproveButton()->Interactable());
    // The direct call goes round the disabled button, so the method itself has to refuse at the
    // top level.
    panel->ImproveForCoins();
    EXPECT_EQ(draggable->Level, 5);
}

TEST_F(LevelPanelTest, ImprovingForCoinsNeedsThePriceAndShortensTheRunningCropAtOnce) {
    ASSERT_TRUE(bed->PlantIfCan(ProducibleItemType::Corn));
    Frame(0.01f);
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeToProduce(), 60);

    // One coin short of the first price of 100.
    SetCoins(99);
    LevelPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CostText()->color, LevelPanelController::kShortOfCoinsColor);
    EXPECT_FALSE(panel->ImproveButton()->Interactable());
    // Called past the disabled button again: the level, the coins and the event list must all stay
    // untouched.
    panel->ImproveForCoins();
    EXPECT_EQ(draggable->Level, 0);
    EXPECT_EQ(player->CoinsAmount(), 99);
    EXPECT_TRUE(raised.empty());

    SetCoins(100);  // exactly the price
    // The same open panel has to use the new balance, and a balance equal to the price is enough.
    panel->ImproveForCoins();
    EXPECT_EQ(draggable->Level, 1);
    EXPECT_EQ(player->CoinsAmount(), 0);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], draggable);
    // 10% off the 60 seconds of the corn leaves 54, and the crop already growing gets it without
    // being planted again.
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeToProduce(), 54);
    EXPECT_EQ(StarsLit(*panel), 1);
    EXPECT_EQ(TextOf(panel->CurrentBenefitsText()), "- 10%");
    EXPECT_EQ(TextOf(panel->CostText()), "200");
    EXPECT_EQ(TextOf(panel->FutureBenefitsText()), "- 15%") << "the whole reduction after the next level";
    EXPECT_FALSE(panel->ImproveButton()->Interactable()) << "no coins left for the next level";

    // Pressed through the button, once the player can pay again.
    SetCoins(1000);
    Frame(0.01f, {TouchAt(CentreOf(*panel->ImproveButton()->GetObject()), engine::TouchPhase::Began)});
    // A press is a touch that begins in one frame and ends in another. The centre is worked out
    // anew for the second, in case the layout has moved.
    Frame(0.01f, {TouchAt(CentreOf(*panel->ImproveButton()->GetObject()), engine::TouchPhase::Ended)});
    EXPECT_EQ(draggable->Level, 2);
    // The second level costs 200, so 1000 becomes 800.
    EXPECT_EQ(player->CoinsAmount(), 800);
    EXPECT_NE(panel->CostText()->color, LevelPanelController::kShortOfCoinsColor);
    // The 15% is taken off the original 60 seconds, which gives 51. Taken off the already
    // shortened 54 it would give 45.9.
    EXPECT_FLOAT_EQ(bed->GetProducible()->TimeToProduce(), 51);
}

TEST_F(LevelPanelTest, AKindWithoutImprovementsIsRefused) {
    // Made straight from the template instead of through Open, so the test calls Init itself and
    // can catch what it throws.
    engine::SceneObject* panel = engine.GetScene().Instantiate(engine::TemplateLibrary::Get("LevelPanel"), canvas);
    auto house = std::make_shared<Draggable>("5a4b3c2d-1e0f-4a9b-8c7d-6e5f4a3b2c1d");
    house->Type = DraggableItemType::MainHouse;
    try {
        panel->GetComponent<LevelPanelController>()->Init(house, event);
        // Reached only if Init accepts the main house.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Improvements not allowed for MainHouse");
    }
}

TEST_F(LevelPanelTest, TheRewardedAdvertisementImprovesForFreeAndThePanelWaitsForIt) {
    LevelPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->RewardedImproveButton()->Interactable()) << "nothing loaded yet";
    // With nothing loaded the call must not mark an advertisement as showing, since none would
    // ever close to clear the mark.
    panel->ImproveThroughAd();
    EXPECT_FALSE(gameManager->IsShowingAd());

    RewardedAdController::Init();
    // The loading is reported during a frame, so it is not asked about before one has run.
    Frame(0.01f);
    ASSERT_TRUE(RewardedAdController::IsAdLoaded());
    EXPECT_TRUE(panel->RewardedImproveButton()->Interactable()) << "the open panel hears of the loading";

    const int coins = player->CoinsAmount();
    panel->ImproveThroughAd();
    EXPECT_TRUE(gameManager->IsShowingAd());
    EXPECT_TRUE(panel->IgnoreClickWhileAdIsShown());
    EXPECT_FALSE(panel->RewardedImproveButton()->Interactable());

    // A touch elsewhere does not close the panel while its advertisement is up.
    Frame(0.01f, {TouchAt({5, 5}, engine::TouchPhase::Began)});
    Frame(0.01f, {TouchAt({5, 5}, engine::TouchPhase::Ended)});
    EXPECT_TRUE(panelRef);

    // Just short of the five seconds the reward takes. The next step brings the total to 5.1, and
    // AdFrame(0) then runs one more frame without moving the clock.
    AdFrame(4.9);
    EXPECT_EQ(draggable->Level, 0);
    AdFrame(0.2);
    AdFrame(0);
    EXPECT_EQ(draggable->Level, 1);
    // The level came from the advertisement, so the coins stay as they were.
    EXPECT_EQ(player->CoinsAmount(), coins);
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_FALSE(gameManager->IsShowingAd());
    EXPECT_FALSE(panel->IgnoreClickWhileAdIsShown());
    AdFrame(0);
    EXPECT_TRUE(panel->RewardedImproveButton()->Interactable()) << "the next advertisement has loaded";
}

TEST_F(LevelPanelTest, ARewardForABuildingThatReachedLevelFiveMeanwhileChangesNothing) {
    RewardedAdController::Init();
    Frame(0.01f);
    LevelPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->ImproveThroughAd();
    // Set directly, without an event, so a later entry in raised could only come from the reward.
    draggable->Level = 5;  // improved through another panel while this advertisement played
    // Past the five seconds, so the reward is earned and has to be turned down by the panel's
    // side.
    AdFrame(5.1);
    AdFrame(0);
    EXPECT_EQ(draggable->Level, 5);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(gameManager->IsShowingAd()) << "the close still ends the advertisement";
}

TEST_F(LevelPanelTest, AFailedShowOrAClosedPanelEndsTheAdvertisementWindow) {
    RewardedAdController::Init();
    Frame(0.01f);
    LevelPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    // An interstitial is on screen: the rewarded one cannot show.
    InterstitialAdController::Init();
    ASSERT_TRUE(InterstitialAdController::ShowAd());
    panel->ImproveThroughAd();
    // The failed show is not known at once: the window counts as open until the next frame and
    // must then be closed again.
    ASSERT_TRUE(gameManager->IsShowingAd());
    Frame(0.01f);
    EXPECT_FALSE(gameManager->IsShowingAd());
    EXPECT_FALSE(panel->IgnoreClickWhileAdIsShown());
    AdFrame(2.1);  // the interstitial closes by itself
    EXPECT_EQ(draggable->Level, 0);

    // Closed while its advertisement is still up (a battle closes a building's panels): the game
    // must take pause notifications again, or it would never save.
    AdFrame(5.1);
    AdFrame(0);
    // The next advertisement must have loaded, or the second half would only repeat the case of a
    // failed show.
    ASSERT_TRUE(RewardedAdController::IsAdLoaded());
    panel->ImproveThroughAd();
    ASSERT_TRUE(gameManager->IsShowingAd());
    bed->OnBattleStart();
    engine::Destroy(panelRef.Get());
    // The destruction takes effect with this frame, and the advertisement window must end with it
    // rather than wait for the advertisement.
    Frame(0.01f);
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(gameManager->IsShowingAd());
    // The advertisement now runs to its end without a panel. Its reward must neither raise the
    // level nor log an error.
    AdFrame(5.1);
    AdFrame(0);
    EXPECT_EQ(draggable->Level, 0);
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(LevelPanelTest, ATouchOnTheOpenGeneratorPanelKeepsItAndOneElsewhereClosesIt) {
    LevelPanelController* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The panel under test knows the generator panel by this name, so the stand-alone widget has
    // to carry it exactly, suffix included.
    engine::SceneObject* generator = engine::WidgetFactory::Create(*canvas, "GeneratorPanel(Clone)", {0, 0}, {0, 0},
                                                                   {0, 0}, {200, 200});
    // Gives the bare widget a painted surface for the touch to land on.
    engine::WidgetFactory::AddImage(*generator, {1, 1, 1, 1});
    Frame(0.01f, {TouchAt({100, 100}, engine::TouchPhase::Began)});
    Frame(0.01f, {TouchAt({100, 100}, engine::TouchPhase::Ended)});
    EXPECT_TRUE(panelRef);
    Frame(0.01f, {TouchAt(CentreOf(*panelRef.Get()), engine::TouchPhase::Began)});
    Frame(0.01f, {TouchAt(CentreOf(*panelRef.Get()), engine::TouchPhase::Ended)});
    EXPECT_TRUE(panelRef);
    // A point on neither panel. No Ended touch is sent; the plain frame after it is enough for the
    // panel to be gone.
    Frame(0.01f, {TouchAt({600, 40}, engine::TouchPhase::Began)});
    Frame(0.01f);
    EXPECT_FALSE(panelRef);
}

// The panel keeps to the side of the screen away from its building, but stays on the right beside
// an open generator panel.
TEST_F(LevelPanelTest, ThePanelTakesTheSideAwayFromItsBuilding) {
    struct Case {
        float x;
        bool generatorPanelOpen;
        float anchor;
    };
    // Anchor 1 is the right side and 0 the left. A building at -5 sends the panel right and one at
    // 5 sends it left, unless a generator panel is open, which keeps it right.
    for (const Case c : {Case{-5, false, 1}, Case{5, false, 0}, Case{5, true, 1}}) {
        SCOPED_TRACE(c.x);
        engine::SceneObject* generator = nullptr;
        if (c.generatorPanelOpen) generator = engine::WidgetFactory::Create(*canvas, "GeneratorPanel(Clone)");
        // Set before Open, because the side is expected to follow from where the building stands
        // when the panel appears.
        draggable->Position = engine::vec3{c.x, 0, 0};
        ASSERT_NE(Open(), nullptr);
        const auto* rect = panelRef->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchorMin.x, c.anchor);
        const engine::Rect onScreen = rect->ScreenRect();
        EXPECT_GE(onScreen.x, 0);
        EXPECT_LE(onScreen.x + onScreen.width, static_cast<float>(engine::Screen::Width()));
        const float buildingX = camera->WorldToScreenPoint(*draggable->Position).x;
        // Not asked beside a generator panel: there the panel stays right even for a building on
        // the right, and may cover it.
        if (!c.generatorPanelOpen) EXPECT_FALSE(onScreen.x <= buildingX && buildingX <= onScreen.x + onScreen.width);
        engine::Destroy(panelRef.Get());
        if (generator) engine::Destroy(generator);
        // Lets both destructions take effect, so that a generator panel from one case cannot sway
        // the next.
        Frame(0.01f);
    }
}

}  // namespace
