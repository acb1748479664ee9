/*
 * Drives the game's panels and HUD the way a player would: touches are fed in, a frame is run, and
 * the scene is searched by object name for what opened, closed or changed. The fixture builds a
 * small game of camera, managers, grid and interface, and the tests reach panels through UIManager
 * or through HUD controllers. A change is usually checked a frame after its cause, so the Frame
 * calls between steps matter. Input, log, screen, templates and panel initialisers are reached
 * through static functions, so a test that changes them has to leave them fit for the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TemplateLibrary.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/grid/GridManager.h"
#include "game/save/Draggable.h"
#include "game/save/PlayerProgress.h"
#include "game/ui/BattleStatsPanelController.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/BuyAnimalsPanelController.h"
#include "game/ui/CategoryItemController.h"
#include "game/ui/HudNames.h"
#include "game/ui/PanelBase.h"
#include "game/ui/ProducibleReadyPanelController.h"
#include "game/ui/ProducibleTimeLeftPanelController.h"
#include "game/ui/StatsPanelController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSetup.h"

using namespace oatvale;
using engine::SceneObject;
using engine::TouchPhase;
using engine::vec2;

namespace {

// Progress without the rest of the game: never loaded, so no level-up effects.
class TestPlayerManager : public PlayerManager {
protected:
    bool IsGameDataLoaded() override { return false; }
};

// A panel that only counts what the dismissal rule asks of it.
class CountingPanel : public PanelBase {
public:
    // HideAndReset is overridden to count and nothing else, so the panel stays in place after
    // being "closed" and one instance can serve a whole table of cases.
    int hides = 0, ends = 0;
    bool skip = false;
    bool ChildBeginUpdate() override { return !skip; }
    void ChildEndUpdate() override { ++ends; }
    void HideAndReset() override { ++hides; }
};

class UiPanelsTest : public ::testing::Test {
protected:
    // The order matters: the shared building template is added before the managers look it up, and
    // the confirm button can be found only once the interface has been built.
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // The touch positions in the tests are pixels of this 1280 x 720 screen; another size
        // would put them on different widgets.
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        UiSetup::Register();
        // A plain one-cell building per kind, enough for the grid to place and count it.
        engine::TemplateLibrary::Add(engine::Template("TestBuilding", [](SceneObject& root) {
            root.AddComponent<engine::BoxCollider>()->size = {1.8f, 1, 1.8f};
            root.AddComponent<DragAndDropComponent>();
        }));

        SceneObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        // Thirty units up and tilted down by 45 degrees, the view line meets the ground 30 units
        // further along z, at (15, 0, 15). That is where the status panel test puts its farm.
        cameraObject->GetTransform().SetPosition({15, 30, -15});
        cameraObject->GetTransform().SetEulerAngles({45, 0, 0});
        cameraObject->AddComponent<engine::Camera>();

        player = scene.CreateObject("PlayerManager")->AddComponent<TestPlayerManager>();
        scene.CreateObject("ProducibleItemsManager")->AddComponent<ProducibleItemsManager>();
        SceneObject* gridObject = scene.CreateObject("GridManager");
        grid = gridObject->AddComponent<GridManager>();
        grid->width = 30;
        grid->height = 30;
        auto* items = scene.CreateObject("ItemsToDropManager")->AddComponent<ItemsToDropManager>();
        // The same template stands in for the kinds listed below; what tells the placed buildings
        // apart is the type given to Place.
        const engine::Template* t = engine::TemplateLibrary::Find("TestBuilding");
        for (auto* field : {&items->bedTemplate, &items->appleTreeTemplate, &items->pearTreeTemplate,
                            &items->chickenFarmTemplate, &items->cowFarmTemplate, &items->dairyFactoryTemplate,
                            &items->feedsGeneratorTemplate, &items->kitchenTemplate, &items->drinksGeneratorTemplate,
                            &items->turretTemplate})
            *field = t;
        canvas = UiSetup::BuildInterface(scene);
        ui = scene.Find("UIManager")->GetComponent<UIManager>();
        grid->confirmButton = scene.Find(HudNames::ConfirmButton);
        Frame();
    }
    // The input state is not part of the engine member, so touches from the last frame would
    // otherwise carry over into the next test.
    void TearDown() override { engine::Input::Reset(); }

    // Touches are set before the frame runs because that frame reads them; with no argument no
    // finger is down. The fixed step makes 60 calls one second of game time.
    void Frame(std::vector<engine::Touch> touches = {}) {
        engine::Input::SetFrameTouches(std::move(touches));
        engine.RunFrame(1 / 60.0f);
    }
    void TouchFrame(TouchPhase phase, vec2 p) { Frame({engine::Touch{0, p, {0, 0}, phase}}); }
    // Press and release each get a frame of their own, and a third one without touches follows, so
    // the checks after a tap see its effects and the next tap starts from a lifted finger.
    void Tap(vec2 p) {
        TouchFrame(TouchPhase::Began, p);
        TouchFrame(TouchPhase::Ended, p);
        Frame();
    }
    // The object needs a RectTransform that has a screen centre; neither is checked here.
    static vec2 Center(const SceneObject& o) { return *o.GetComponent<engine::RectTransform>()->ScreenCenter(); }

    // Replaces both values at once by loading a progress record. The tests pin level 2 as starting
    // at 100 XP and being 100 XP long.
    void SetProgress(int xp, int coins) {
        PlayerProgress progress;
        progress.XPAmount = xp;
        progress.CoinsAmount = coins;
        player->LoadPlayerProgress(progress);
    }
    // Buildings stand in one row, 3 units apart, which leaves a gap between colliders 1.8 wide.
    // The counter runs on across calls: five beds go to x = 2, 5, 8, 11 and 14, and a later call
    // would start at 17, so neither places nor ids repeat.
    void Place(DraggableItemType type, int count) {
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<Draggable>("test-" + std::to_string(placed));
            record->Type = type;
            grid->SpawnObjectInLocation(type, {2.0f + 3.0f * static_cast<float>(placed++), 0, 4}, true, record);
        }
    }
    // Null once the builder is closed, which is how the tests recognise a closed panel.
    SceneObject* Builder() { return canvas->Find("BuilderPanel(Clone)"); }
    // Gives null both when the builder is closed and when the tab has no such card.
    SceneObject* Card(const std::string& tab, const std::string& name) {
        SceneObject* b = Builder();
        return b ? b->Find("CategoryPanel - " + tab + "/CategoryItemsViewport/CategoryItemsHolder/" + name) : nullptr;
    }
    // A wrong path yields "<missing>", so the comparison fails with a readable text instead of
    // following a null pointer.
    static std::string TextOf(SceneObject* card, const std::string& path) {
        SceneObject* o = card->Find(path);
        return o ? o->GetComponent<engine::Text>()->text : "<missing>";
    }

    engine::Engine engine;
    // Refers into engine, so it has to be declared after it.
    engine::Scene& scene = engine.GetScene();
    SceneObject* canvas = nullptr;
    UIManager* ui = nullptr;
    PlayerManager* player = nullptr;
    GridManager* grid = nullptr;
    // How many buildings Place has put on the current grid. It goes back to 0 whenever the grid is
    // replaced.
    int placed = 0;
};

TEST_F(UiPanelsTest, PanelBaseClosesOnlyWhenTheTouchMissesItsOwnObject) {
    // The panel covers x 100 to 400 and y 100 to 300. Its child starts 250 to the right and 50 up
    // inside it, so it covers x 350 to 500 and y 150 to 210. A touch at (380, 170) therefore hits
    // both, and one at (440, 170) hits the child alone.
    SceneObject* panelObject = engine::WidgetFactory::Create(*canvas, "Panel", {0, 0}, {0, 0}, {100, 100}, {300, 200});
    engine::WidgetFactory::AddImage(*panelObject, {1, 1, 1, 1});
    // The child sticks out to the right, where the panel's own image is not.
    SceneObject* child = engine::WidgetFactory::Create(*panelObject, "Button", {0, 0}, {0, 0}, {250, 50}, {150, 60});
    engine::WidgetFactory::AddImage(*child, {1, 1, 1, 1});
    child->AddComponent<engine::Button>();
    SceneObject* other = engine::WidgetFactory::Create(*canvas, "Other", {0, 0}, {0, 0}, {700, 100}, {100, 100});
    engine::WidgetFactory::AddImage(*other, {1, 1, 1, 1});
    auto* panel = panelObject->AddComponent<CountingPanel>();

    struct Case {
        const char* what;
        vec2 at;
        int hides, ends;
    };
    // Being a child is not enough to keep the panel open: what counts is whether its own object is
    // under the finger. A touch that meets no widget takes the other way out, ChildEndUpdate, and
    // leaves HideAndReset alone.
    const Case cases[] = {
        {"on the panel", {150, 150}, 0, 0},
        {"on the child where the panel also is", {380, 170}, 0, 0},
        {"on the child beyond the panel", {440, 170}, 1, 0},
        {"on another widget", {750, 150}, 1, 0},
        {"on the farm", {1000, 600}, 0, 1},
    };
    for (const Case& c : cases) {
        // The counts are read right after the press; the release and the idle frame only lift the
        // finger before the next case.
        panel->hides = panel->ends = 0;
        TouchFrame(TouchPhase::Began, c.at);
        EXPECT_EQ(panel->hides, c.hides) << c.what;
        EXPECT_EQ(panel->ends, c.ends) << c.what;
        TouchFrame(TouchPhase::Ended, c.at);
        Frame();
    }
    // Two fingers, or a panel that skips the frame: no check at all.
    panel->hides = 0;
    Frame({engine::Touch{0, {750, 150}, {0, 0}, TouchPhase::Began}, engine::Touch{1, {760, 150}, {0, 0}, TouchPhase::Began}});
    Frame();
    // ChildBeginUpdate now returns false. The same touch on the other widget did hide the panel in
    // the table above, so a count of 0 shows that the check was left out.
    panel->skip = true;
    TouchFrame(TouchPhase::Began, {750, 150});
    EXPECT_EQ(panel->hides, 0);
}

TEST_F(UiPanelsTest, BuilderOpensOnGardeningAndClosesOnTouchesOutside) {
    ASSERT_NE(ui->ShowBuilderPanel(), nullptr);
    Frame();
    ASSERT_NE(Builder(), nullptr);
    // The whole list is compared, so HUD parts such as the stats panel must not be reported as
    // open panels.
    EXPECT_EQ(UiSetup::DumpPanels(scene), nlohmann::json::array({"BuilderPanel(Clone)"}));
    EXPECT_TRUE(Builder()->Find("CategoryPanel - Gardening")->ActiveSelf());
    for (const char* tab : {"Farms", "Other", "Defense"})
        EXPECT_FALSE(Builder()->Find(std::string("CategoryPanel - ") + tab)->ActiveSelf()) << tab;
    EXPECT_EQ(Builder()->Find("CategoryPanel"), nullptr);  // the placeholders are gone
    // One button per tab: Gardening, Farms, Other and Defense.
    EXPECT_EQ(Builder()->Find("CategoryButtonsHolder")->ChildCount(), 4u);

    // A tab button shows its own tab.
    SceneObject* farmsButton = nullptr;
    // The buttons are told apart by their label, so the tab's text is what ties the button to its
    // panel here.
    for (const auto& b : Builder()->Find("CategoryButtonsHolder")->Children())
        if (b->GetComponentInChildren<engine::Text>()->text == "Farms") farmsButton = b.get();
    ASSERT_NE(farmsButton, nullptr);
    Tap(Center(*farmsButton));
    ASSERT_NE(Builder(), nullptr);
    EXPECT_TRUE(Builder()->Find("CategoryPanel - Farms")->ActiveSelf());
    EXPECT_FALSE(Builder()->Find("CategoryPanel - Gardening")->ActiveSelf());
    EXPECT_EQ(Card("Farms", "Chicken Farm")->Name(), "Chicken Farm");

    // A touch on the panel's background keeps it; on the HUD or on the farm it closes it.
    TouchFrame(TouchPhase::Began, Center(*Builder()) + vec2(0, 150));
    TouchFrame(TouchPhase::Ended, Center(*Builder()) + vec2(0, 150));
    Frame();
    EXPECT_NE(Builder(), nullptr);
    // The builder has to be shown again on each pass, because the touch of the pass before has
    // closed it. The same touch must not pick up anything on the grid either.
    for (vec2 outside : {Center(*scene.Find(HudNames::StatsPanel)->Find("CoinsPanel")), vec2(640, 650)}) {
        ui->ShowBuilderPanel();
        Frame();
        TouchFrame(TouchPhase::Began, outside);
        Frame();
        EXPECT_EQ(Builder(), nullptr) << outside.x;
        EXPECT_EQ(grid->CurrentlyDraggingObject(), nullptr);
    }
}

TEST_F(UiPanelsTest, CardsShowCountsPricesAndWhenMoreCanBeBuilt) {
    struct Case {
        // Columns from enabled onwards are what the card must show. moreAt stands for the hint
        // naming the level that allows more, and moreAtLevel is read only when that hint is
        // visible; maxText is for a kind that no later level adds to.
        const char* what;
        int xp, coins;
        DraggableItemType type;
        int owned;
        const char* tab;
        const char* card;
        bool enabled;
        std::string current, max, cost;
        bool moreAt;
        std::string moreAtLevel;
        bool maxText;
    };
    // With 0 XP five beds are allowed: owning five disables the card and points to level 2. With
    // 100 XP the limit is 6, so the same five leave it enabled, at 45 instead of 40 because the
    // price has risen. Having 30 coins for a price of 40 disables the card without any hint, as a
    // higher level would not help.
    const Case cases[] = {
        {"fresh farm", 0, 1150, DraggableItemType::Bed, 0, "Gardening", "Bed", true, "0", "5", "40", false, "", false},
        {"next bed's price", 100, 1150, DraggableItemType::Bed, 5, "Gardening", "Bed", true, "5", "6", "45", false, "", false},
        {"allowance used up", 0, 1150, DraggableItemType::Bed, 5, "Gardening", "Bed", false, "5", "5", "45", true, "2", false},
        {"too few coins", 0, 30, DraggableItemType::Bed, 0, "Gardening", "Bed", false, "0", "5", "40", false, "", false},
        {"never more", 27700, 100000, DraggableItemType::Kitchen, 3, "Other", "Kitchen", false, "3", "3", "2100", false, "", true},
        {"not yet at this level", 0, 1150, DraggableItemType::CowFarm, 0, "Farms", "Cow Farm", false, "0", "0", "500", true, "3", false},
    };
    for (const Case& c : cases) {
        // Progress and buildings are set before the builder opens, so the card is read against the
        // finished state of the case.
        SetProgress(c.xp, c.coins);
        Place(c.type, c.owned);
        ui->ShowBuilderPanel();
        Frame();
        SceneObject* card = Card(c.tab, c.card);
        ASSERT_NE(card, nullptr) << c.what;
        EXPECT_EQ(card->GetComponent<engine::Button>()->Interactable(), c.enabled) << c.what;
        EXPECT_EQ(TextOf(card, "NumberOfItemsPanel/CurrentNumberText"), c.current) << c.what;
        EXPECT_EQ(TextOf(card, "NumberOfItemsPanel/MaxNumberText"), c.max) << c.what;
        EXPECT_EQ(TextOf(card, "CostPanel/CostText"), c.cost) << c.what;
        SceneObject* moreAt = card->Find("NumberOfItemsPanel/MoreAtPanel");
        EXPECT_EQ(moreAt->ActiveSelf(), c.moreAt) << c.what;
        if (c.moreAt) {
            EXPECT_EQ(TextOf(moreAt, "LevelImage/LevelRequiredText"), c.moreAtLevel) << c.what;
            // A kind that is not open yet says at which level it opens instead of "0/0 →".
            const bool locked = c.max == "0";
            EXPECT_EQ(card->Find("NumberOfItemsPanel/Slash")->ActiveSelf(), !locked) << c.what;
            EXPECT_EQ(TextOf(moreAt, "Arrow"), locked ? "At level" : "→") << c.what;
        }
        EXPECT_EQ(card->Find("NumberOfItemsPanel/MaxText")->ActiveSelf(), c.maxText) << c.what;

        // A disabled card ignores taps, and the panel stays open (the tap was on it).
        if (!c.enabled) {
            Tap(Center(*card));
            EXPECT_NE(Builder(), nullptr) << c.what;
            EXPECT_EQ(grid->CurrentlyDraggingObject(), nullptr) << c.what;
        }
        // Closed by calling the controller, since no touch outside has been made, and given a
        // frame to go before the grid is taken down.
        Builder()->GetComponent<BuilderPanelController>()->HideAndReset();
        Frame();
        // Start the next case on an empty grid.
        for (const auto& b : grid->GetObject()->Children()) engine::Destroy(b.get());
        Frame();
        scene.Destroy(grid->GetObject());
        Frame();
        SceneObject* gridObject = scene.CreateObject("GridManager");
        // The fixture's pointer has to move to the new manager, as the old one is gone and Place
        // spawns through it. Positions and ids can then start again from 0.
        grid = gridObject->AddComponent<GridManager>();
        grid->width = grid->height = 30;
        placed = 0;
    }
}

TEST_F(UiPanelsTest, CardLayoutFitsItsTexts) {
    SetProgress(0, 1150);
    ui->ShowBuilderPanel();
    Frame();
    SceneObject* card = Card("Gardening", "Bed");
    const engine::Rect cardRect = card->GetComponent<engine::RectTransform>()->ScreenRect();
    // Only the horizontal fit is checked: each part starts no further left than the card, ends no
    // further right, and has some width.
    for (const char* path : {"NumberOfItemsPanel", "CostPanel", "ItemName", "ItemImage"}) {
        const engine::Rect r = card->Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, cardRect.x) << path;
        EXPECT_LE(r.x + r.width, cardRect.x + cardRect.width) << path;
        EXPECT_GT(r.width, 0) << path;
    }
    // The counts row grows with its texts.
    const float narrow = card->Find("NumberOfItemsPanel")->GetComponent<engine::RectTransform>()->Size().x;
    card->Find("NumberOfItemsPanel/CurrentNumberText")->GetComponent<engine::Text>()->text = "1234";
    Frame();
    EXPECT_GT(card->Find("NumberOfItemsPanel")->GetComponent<engine::RectTransform>()->Size().x, narrow);
}

TEST_F(UiPanelsTest, HudShowsCoinsLevelAndProgress) {
    // Level 2 begins at 100 XP, so 150 is (150 - 100) / 100 = 0.5 of the bar. Further down, 100
    // gives an empty bar and 199 gives 0.99, the two ends of the level.
    SetProgress(150, 777);
    Frame();
    auto* stats = scene.Find(HudNames::StatsPanel)->GetComponent<StatsPanelController>();
    stats->UpdateXPPanel();
    stats->UpdateCoinsAmount(player->CoinsAmount());
    SceneObject* s = scene.Find(HudNames::StatsPanel);
    EXPECT_EQ(s->Find("CoinsPanel/CoinsAmountText")->GetComponent<engine::Text>()->text, "777");
    EXPECT_EQ(s->Find("XPPanel/StarImage/LevelText")->GetComponent<engine::Text>()->text, "2");
    EXPECT_FLOAT_EQ(s->Find("XPPanel/XPSlider")->GetComponent<engine::Slider>()->Value(), 0.5f);
    // The player manager reports coin changes to the HUD on its own.
    ASSERT_TRUE(player->updateCoinsPanel);
    player->updateCoinsPanel(12);
    EXPECT_EQ(s->Find("CoinsPanel/CoinsAmountText")->GetComponent<engine::Text>()->text, "12");
    SetProgress(100, 0);
    stats->UpdateXPPanel();
    EXPECT_FLOAT_EQ(s->Find("XPPanel/XPSlider")->GetComponent<engine::Slider>()->Value(), 0.0f);
    SetProgress(199, 0);
    stats->UpdateXPPanel();
    EXPECT_FLOAT_EQ(s->Find("XPPanel/XPSlider")->GetComponent<engine::Slider>()->Value(), 0.99f);

    auto* battle = scene.Find(HudNames::BattleStatsPanel)->GetComponent<BattleStatsPanelController>();
    SceneObject* b = scene.Find(HudNames::BattleStatsPanel);
    battle->SetMessage("Battle in progress");
    battle->UpdateTime(65);
    // The text is kept for comparison instead of being spelled out, which leaves the time format
    // open. A negative time must change nothing, so the text for 65 seconds has to remain.
    const std::string shown = b->Find("TimeText")->GetComponent<engine::Text>()->text;
    EXPECT_FALSE(shown.empty());
    battle->UpdateTime(-1);
    EXPECT_EQ(b->Find("TimeText")->GetComponent<engine::Text>()->text, shown);
    EXPECT_EQ(b->Find("BattleStatus")->GetComponent<engine::Text>()->text, "Battle in progress");

    // The countdown's last minute: red, and growing and shrinking about its size, never below it.
    engine::Text* time = b->Find("TimeText")->GetComponent<engine::Text>();
    // Remembered before the warning replaces it, to check that switching the warning off brings
    // back this very colour.
    const engine::Color own = time->color;
    battle->SetWarning(true);
    EXPECT_EQ(time->color, BattleStatsPanelController::kWarningColor);
    // Start values outside the expected range, so the first sample replaces both. The loop then
    // samples one second of the pulse.
    float smallest = 10, largest = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float scale = time->GetObject()->GetTransform().LocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_GE(smallest, 1.0f);
    // Half the growth is enough to prove movement; the samples need not hit the exact peak. The
    // next line allows a little rounding at the top.
    EXPECT_GT(largest, smallest + BattleStatsPanelController::kPulseGrowth / 2);
    EXPECT_LE(largest, 1.0f + BattleStatsPanelController::kPulseGrowth + 1e-4f);
    battle->SetWarning(false);
    EXPECT_EQ(time->color, own);
    EXPECT_EQ(time->GetObject()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(UiPanelsTest, ToPlaceValueFollowsTheCounter) {
    SceneObject* panel = scene.Find(HudNames::ToPlacePanel);
    panel->Find("ToPlaceText")->GetComponent<engine::Text>()->text = "10";
    EXPECT_EQ(UiSetup::ToPlaceValue(scene), "10");
    // The text still says "10", so the null below must come from the panel being inactive and not
    // from an empty counter.
    panel->SetActive(false);
    EXPECT_TRUE(UiSetup::ToPlaceValue(scene).is_null());
}

TEST_F(UiPanelsTest, BannersLiveForTheirOwnFourPointThreeSeconds) {
    ui->ShowBattleStartedText();
    // One second between the two banners, so that a shared timer would show up as both going
    // together.
    for (int i = 0; i < 60; ++i) Frame();
    ui->ShowBattleStartedText();
    EXPECT_EQ(UiSetup::DumpPanels(scene).size(), 2u);
    // The first goes 4.3 s after its start, the second 1 s later.
    while (engine::Time::TimeSinceStart() < 4.3 + 1 / 60.0 * 3) Frame();
    EXPECT_EQ(UiSetup::DumpPanels(scene).size(), 2u - 1);
    // Seventy frames are about 1.17 s, which carries the time past 5.5 s and beyond the second
    // banner's end.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_TRUE(UiSetup::DumpPanels(scene).empty());
}

TEST_F(UiPanelsTest, TheNoSaveNoticeStaysAndIsShownOnce) {
    ui->ShowNoSaveNotice("nothing is kept");
    // Ten seconds, more than twice the life of a banner, so a notice that ran out like one would
    // be gone by the second call.
    for (int i = 0; i < 60 * 10; ++i) Frame();
    ui->ShowNoSaveNotice("nothing is kept");
    int shown = 0;
    // Names are matched by their beginning, which also accepts a copy with something added to the
    // template's name, and inactive objects are left out of the count.
    for (const auto& child : canvas->Children())
        if (child->Name().starts_with(HudNames::NoSaveNoticeTemplate) && child->ActiveInHierarchy()) {
            ++shown;
            EXPECT_EQ(child->GetComponentInChildren<engine::Text>(true)->text, "nothing is kept");
        }
    EXPECT_EQ(shown, 1);
}

TEST_F(UiPanelsTest, StatusPanelsFollowAndCloseByTheirRules) {
    SceneObject* farm = scene.CreateObject("Farm");
    farm->GetTransform().SetPosition({15, 0, 15});

    // Time left: shows progress, follows the anchor, closes on any touch.
    SceneObject* timeLeft = ui->ShowProducibleTimeLeftPanel(*farm, 30, 120);
    Frame();
    // 30 of 120 is a quarter of the bar. The tolerance covers the frame just run, which adds only
    // 1/60 of a second out of 120.
    EXPECT_NEAR(timeLeft->Find("TimeLeftSlider")->GetComponent<engine::Slider>()->Value(), 30.0f / 120, 0.01f);
    EXPECT_FALSE(timeLeft->Find("TimeLeftText")->GetComponent<engine::Text>()->text.empty());
    // The panel hangs from a point 4 units above the farm. Projecting that point by hand gives the
    // spot where the middle of the panel's width and its rectangle's y must lie.
    const vec2 expected = [&] {
        const engine::vec3 s = engine::Camera::Main()->WorldToScreenPoint(farm->GetTransform().Position() + engine::vec3(0, 4, 0));
        return vec2(s.x, s.y);
    }();
    const engine::Rect r = timeLeft->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.x + r.width / 2, expected.x, 0.5f);
    EXPECT_NEAR(r.y, expected.y, 0.5f);
    // The touch lands on the panel itself and still closes it, unlike the builder, which stays
    // open when its background is touched.
    TouchFrame(TouchPhase::Began, Center(*timeLeft));
    Frame();
    EXPECT_EQ(canvas->Find("ProducibleTimeLeftPanel(Clone)"), nullptr);

    // A finished production leaves the template's values alone.
    SceneObject* done = ui->ShowProducibleTimeLeftPanel(*farm, 200, 120);
    Frame();
    EXPECT_FLOAT_EQ(done->Find("TimeLeftSlider")->GetComponent<engine::Slider>()->Value(), 0);
    EXPECT_EQ(done->Find("TimeLeftText")->GetComponent<engine::Text>()->text, "");
    engine::Destroy(done);
    Frame();

    // Buy animals: its own button raises the farm's event once and keeps it; elsewhere closes it.
    auto event = std::make_shared<OnAddAnimalButtonClickedEvent>();
    int added = 0;
    event->AddListener([&] { ++added; });
    SceneObject* buy = ui->ShowBuyAnimalsPanel(StationType::PigFarm, *farm, 2, 6, event);
    Frame();
    auto* controller = buy->GetComponent<BuyAnimalsPanelController>();
    EXPECT_EQ(buy->Find("Counts/CurrentNumberOfAnimalsText")->GetComponent<engine::Text>()->text, "2");
    EXPECT_EQ(buy->Find("Counts/MaxNumberOfAnimalsText")->GetComponent<engine::Text>()->text, "6");
    // Compared with the controller's own pig sprite, so a picture chosen for a different station
    // type would fail.
    EXPECT_EQ(buy->Find("AnimalSprite")->GetComponent<engine::Image>()->sprite, controller->pigSprite);
    // A tap lasts three frames, yet the event may be raised just once. The panel must also outlive
    // the touch, as its button lies on it.
    Tap(Center(*buy->Find("AddAnimalButton")));
    EXPECT_EQ(added, 1);
    ASSERT_NE(canvas->Find("BuyAnimalsPanel(Clone)"), nullptr);
    TouchFrame(TouchPhase::Began, {20, 300});
    Frame();
    EXPECT_EQ(canvas->Find("BuyAnimalsPanel(Clone)"), nullptr);

    try {
        // 9 is cast to the enum to reach the branch for unknown types. If nothing is thrown,
        // ADD_FAILURE records it; otherwise the message must carry the number.
        ui->ShowBuyAnimalsPanel(static_cast<StationType>(9), *farm, 0, 1, event);
        ADD_FAILURE() << "an unknown station type was shown";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot show panel for 9");
    }
}

TEST_F(UiPanelsTest, ReadyPanelSitsOnItsAnchorAndPulses) {
    SceneObject* building = scene.CreateObject("Bed");
    building->GetTransform().SetPosition({5, 0, 7});
    // A scale other than 1 is needed to see the compensation: under a parent of scale 2 the panel
    // needs a local scale of 0.5 to come out at 1.
    building->GetTransform().SetLocalScale({2, 2, 2});
    SceneObject* ready = ui->ShowProducibleReadyPanel(nullptr, *building, 0);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->Parent(), building);
    const engine::vec3 p = ready->GetTransform().Position();
    EXPECT_NEAR(glm::length(p - building->GetTransform().Position()), 0, 1e-4f);
    EXPECT_NEAR(ready->GetTransform().LossyScale().x, 1, 1e-4f);  // the building's scale is undone

    auto* pulse = ready->GetComponent<ProducibleReadyPanelController>();
    EXPECT_GE(pulse->resizeEveryXSeconds, 2);
    EXPECT_LE(pulse->resizeEveryXSeconds, 5);
    pulse->scaleSpeed = 1000;  // reaches each target in one frame
    // The size between pulses, kept as the base for both ends: a rest of 0.5, for example, peaks
    // at 0.5 * 1.3 = 0.65.
    const engine::vec3 rest = pulse->minScale;
    Frame();
    EXPECT_FALSE(pulse->scalingUp);
    // Fills the waiting time at once, instead of running frames for the 2 to 5 seconds it may
    // last.
    pulse->secondsSinceLastResize = pulse->resizeEveryXSeconds;
    Frame();  // starts growing
    Frame();  // at the top: turns to shrinking
    EXPECT_NEAR(ready->GetTransform().LocalScale().x, rest.x * 1.3f, 1e-5f);
    EXPECT_TRUE(pulse->scalingDown);
    Frame();
    Frame();
    EXPECT_NEAR(ready->GetTransform().LocalScale().x, rest.x, 1e-5f);
    EXPECT_FALSE(pulse->scalingDown);
    // The wait was set to at least 2 seconds above, so a value under 0.1 shows that it started
    // again after the pulse.
    EXPECT_LT(pulse->secondsSinceLastResize, 0.1f);
}

TEST_F(UiPanelsTest, PanelsThatComeLaterAreSkippedUntilTheirTemplatesExist) {
    // Other panels' tests may have registered theirs already.
    const engine::Template* earlier = engine::TemplateLibrary::Find("PlantingPanel");
    // A copy and not the pointer, because the test registers its own template under the same name
    // and has to be able to put this one back.
    const std::optional<engine::Template> saved = earlier ? std::optional(*earlier) : std::nullopt;
    // The library is shared between tests, so "not there yet" can be checked only for a template
    // that really is absent.
    if (!engine::TemplateLibrary::Find("StoragePanel")) {
        EXPECT_EQ(ui->ShowStoragePanel(), nullptr);
    }
    if (!saved) {
        EXPECT_EQ(ui->ShowDragItemPanel(std::nullopt), nullptr);
    }
    ui->HidePlantingPanel();  // nothing shown yet: nothing happens

    // Two planting panels: only the second is hidden.
    engine::TemplateLibrary::Add(engine::Template("PlantingPanel", [](SceneObject& root) {
        engine::WidgetFactory::MakeWidget(root);
    }));
    std::vector<SceneObject*> hidden;
    // Initialisers returns a reference to shared state. The copy is put back at the end, also
    // because the hide function set below refers to the local vector and must not be called after
    // this test.
    const UIManager::PanelInitialisers savedInitialisers = UIManager::Initialisers();
    // Cleared, since the bare widget has nothing for a real initialiser to fill in. The hide step
    // only notes which panel it was given.
    UIManager::Initialisers().showDragItemPanel = nullptr;
    UIManager::Initialisers().hideDragItemPanel = [&](SceneObject& panel) { hidden.push_back(&panel); };
    ui->plantingPanelPanel = nullptr;
    SceneObject* first = ui->ShowDragItemPanel(std::nullopt);
    SceneObject* second = ui->ShowDragItemPanel(StationType::CowFarm);
    ASSERT_TRUE(first && second);
    ui->HidePlantingPanel();
    // Comparing the whole vector proves two things: the second panel was hidden once, and the
    // first was not hidden at all.
    EXPECT_EQ(hidden, std::vector<SceneObject*>{second});
    UIManager::Initialisers() = savedInitialisers;
    if (saved) engine::TemplateLibrary::Add(*saved);
}

}  // namespace
