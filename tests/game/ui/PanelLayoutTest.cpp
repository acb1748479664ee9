// Every shipped panel, opened on the farm as a player opens it, is legible on a small phone in
// both languages: no text under 14 px (16 on buttons), none cut off, no widgets on top of each
// other. The farm is a real one (the shipped scene, templates and texts) loaded from a save. The
// advertisement overlay is held to the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/WallClock.h"
#include "engine/ads/AdRequest.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"
#include "game/content/GameSetup.h"
#include "game/core/UiTypography.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/services/RussianStringCollection.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/ui/GoalLineController.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/LevelUpPanelController.h"
#include "game/ui/NewcomerGuideController.h"
#include "scenario/Farms.h"
#ifdef OATVALE_HAS_WINDOW
#include "platform/sdl/TextRasterizer.h"
#endif

using nlohmann::json;

namespace {

using engine::SceneObject;
using engine::vec2;

json Building(int type, int x, int z, const json& states = json::array(), int level = 0) {
    static int serial = 0;
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", ++serial);
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", level}}},
            {"ProducibleStates", states}};
}

json Growing(int itemType, double totalTime) {
    return json::array({{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"}, {"Type", itemType}, {"TotalTime", totalTime},
                         {"IsReady", false}, {"IsWaiting", false}}});
}

// Enough of everything that every panel shows numbers, counts and the buttons' both states.
// A newcomer's farm has nothing stored and no XP, so the first-time guide starts on it.
json FarmWith(const json& buildings, double timeTillBattle = 7000, bool newcomer = false) {
    json inventory = json::array();
    for (const char* key : {"Corn", "Potato", "Wheat", "Apple", "Pear", "Egg", "Milk", "CowFeed", "ChickenFeed",
                            "SourCream", "SoupWithSourCream"})
        if (!newcomer) inventory.push_back({{"Key", key}, {"Value", 123}});
    return {{"ObjectOnGridSaveData", buildings},
            {"PlayerProgress", {{"XPAmount", newcomer ? 0 : 260}, {"CoinsAmount", 12480}}},
            {"Inventory", {{"InventoryItemsSaveData", inventory}}},
            {"TimeTillBattle", timeTillBattle},
            {"TimeSaved", "2026-01-01T09:59:00.0000000"}};
}

// The farm of one run: the shipped game in-process, started from a save.
class Farm {
public:
    Farm(const std::string& dir, const std::string& lang, vec2 size, const json& save) {
        scenario::PackSave(dir, save);
        engine::PlatformServices::Configure(dir, lang);
        engine::WallClock::Start(engine::WallClock::Mode::GameTime, engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0));
        engine_ = std::make_unique<engine::Engine>(
            engine::Engine::Config{1, static_cast<int>(size.x), static_cast<int>(size.y)});
        oatvale::GameSetup::Register(engine_->GetScene());
        engine_->GetScene().Build();
        Frames(3);
    }
    ~Farm() {
        engine::Input::Reset();
        oatvale::GameSetup::Shutdown();
    }

    engine::Scene& Scene() { return engine_->GetScene(); }
    SceneObject& Canvas() { return *engine::Canvas::FindRoot(Scene()); }

    void Frames(int n, std::vector<engine::Touch> touches = {}) {
        for (int i = 0; i < n; ++i) {
            engine::Input::SetFrameTouches(i == 0 ? touches : std::vector<engine::Touch>{});
            engine_->RunFrame(1.0 / 60);
        }
    }
    void TapAt(vec2 p) {
        Frames(1, {engine::Touch{0, p, {0, 0}, engine::TouchPhase::Began}});
        Frames(1, {engine::Touch{0, p, {0, 0}, engine::TouchPhase::Ended}});
        Frames(2);
    }
    // A building or any object with a screen point, found by path.
    bool Tap(const std::string& path) {
        SceneObject* o = Scene().Find(path);
        if (!o) return false;
        const auto p = engine::Camera::ScreenPointOf(*o);
        if (!p) return false;
        TapAt(*p);
        return true;
    }
    std::vector<SceneObject*> Widgets(const std::string& suffix) {
        std::vector<SceneObject*> out;
        for (auto* rt : Canvas().GetComponentsInChildren<engine::RectTransform>()) {
            const std::string path = rt->GetObject()->Path();
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(rt->GetObject());
        }
        return out;
    }
    void TapWidget(SceneObject& o) { TapAt(*o.GetComponent<engine::RectTransform>()->ScreenCenter()); }
    // The first-time guide: started whatever the farm, and its step ("" when it is not shown).
    void BeginGuide() {
        Scene().FindComponentOfType<oatvale::NewcomerGuideController>()->Begin();
        Frames(2);
    }
    std::string GuideStep() {
        const json step = Scene().FindComponentOfType<oatvale::NewcomerGuideController>()->DumpState();
        return step.is_string() ? step.get<std::string>() : "";
    }
    // The phone turned: the screen swaps its sides, the open panels stay open.
    void Turn() {
        engine::Screen::SetSize(engine::Screen::Height(), engine::Screen::Width());
        Frames(2);
    }

    // The screen as it is now, one line per fault, labelled with the step.
    void Check(const std::string& step) {
        uitest::LayoutRules rules;
        // The least sizes hold in points: on a dense display every one of them is that many times
        // more pixels.
        rules.minBodyPixels *= engine::Canvas::DisplayScale();
        rules.minCaptionPixels *= engine::Canvas::DisplayScale();
        rules.floatingPanels = {"ProducibleTimeLeftPanel", "BuyAnimalsPanel", "SleepingTextPanel", "LevelUpPanel",
                                "BattleStartedText", "GuidePointer"};
        // The counter sits on the build button's corner; the sell panel pops up over the tiles.
        rules.allowedOverlaps = {"ToPlacePanel|BuildButton", "InventoryBuySellPanel|ItemsViewport",
                                 "InventoryBuySellPanel|PanelName", "InventoryBuySellPanel|CapacityPanel",
                                 "InventoryBuySellPanel|CloseButton"};
        // On a phone held sideways the canvas is too low for both the bars and the panels: an open
        // panel may cover the bars, which come back when it closes; never another panel.
        const vec2 units = Canvas().GetComponent<engine::Canvas>()->SizeInUnits();
        if (units.y < 720 && units.x >= units.y)
            for (const char* bar : {"StatsPanel", "MuteToggle", "BattleStatsPanel", "BuildButton", "EditModeToggle",
                                    "ToPlacePanel"})
                for (const char* panel : {"GeneratorPanel", "LevelPanel", "StoragePanel", "BuilderPanel",
                                          "PlantingPanel"})
                    rules.allowedOverlaps.insert(std::string(bar) + "|" + panel);
        // A short phone held upright has no room for a generator's panel, its level panel and the
        // bottom bars: the level panel covers the bars while it is open.
        if (units.y < 1100 && units.x < units.y)
            for (const char* bar : {"BattleStatsPanel", "BuildButton", "EditModeToggle", "ToPlacePanel"})
                rules.allowedOverlaps.insert(std::string(bar) + "|LevelPanel");
        for (const std::string& fault : uitest::LayoutFaults(Canvas(), rules)) faults.push_back(step + ": " + fault);
        ++checks;
    }

    std::vector<std::string> faults;
    int checks = 0;

private:
    std::unique_ptr<engine::Engine> engine_;
};

struct Case {
    const char* name;
    json buildings;
    double timeTillBattle;
    std::function<void(Farm&)> steps;
    bool newcomer = false;
};

std::vector<Case> Cases() {
    const int Bed = 1, ChickenFarm = 4, DairyFactory = 8, FeedGenerator = 9, Kitchen = 10, DrinksFactory = 12;
    auto generator = [](const char* name) {
        return [name](Farm& f) {
            ASSERT_TRUE(f.Tap(std::string("GridManager/") + name));
            ASSERT_FALSE(f.Widgets("GeneratorPanel(Clone)").empty()) << name;
            // Every recipe in turn: the names and ingredients differ in length.
            const auto recipes = f.Widgets("TypesToGenerateHolder/TypeToGeneratePanel(Clone)");
            for (SceneObject* recipe : recipes) {
                f.TapWidget(*recipe);
                f.Check(std::string(name) + " recipe " + std::to_string(f.checks));
            }
            EXPECT_GE(recipes.size(), 2u);
        };
    };
    return {
        {"hud", json::array(), 7000, [](Farm& f) { f.Check("hud"); }},
        {"battle", json::array({Building(Bed, 18, 12)}), 0.2,
         [](Farm& f) {
             f.Frames(40);
             ASSERT_FALSE(f.Widgets("BattleStartedText(Clone)").empty());
             f.Check("battle and its banner");
         }},
        {"builder", json::array(), 7000,
         [](Farm& f) {
             ASSERT_TRUE(f.Tap("Canvas/BuildButton"));
             const auto tabs = f.Widgets("CategoryButtonsHolder/CategoryButton(Clone)");
             ASSERT_EQ(tabs.size(), 4u);
             for (SceneObject* tab : tabs) {
                 f.TapWidget(*tab);
                 f.Check("builder tab " + tab->Find("Text")->GetComponent<engine::Text>()->text);
             }
         }},
        {"builder turned", json::array(), 7000,
         [](Farm& f) {
             // Opened before the turn: after it and after the turn back, every tab shows its cards
             // as a builder opened there does.
             ASSERT_TRUE(f.Tap("Canvas/BuildButton"));
             for (const char* when : {"turned", "turned back"}) {
                 f.Turn();
                 const auto tabs = f.Widgets("CategoryButtonsHolder/CategoryButton(Clone)");
                 ASSERT_EQ(tabs.size(), 4u);
                 for (SceneObject* tab : tabs) {
                     f.TapWidget(*tab);
                     f.Check(std::string("builder ") + when + ", tab " +
                             tab->Find("Text")->GetComponent<engine::Text>()->text);
                 }
             }
         }},
        {"placing", json::array(), 7000,
         [](Farm& f) {
             // A bed offered from the builder: its cancel and confirm buttons beside the battle
             // timer and the bars.
             ASSERT_TRUE(f.Tap("Canvas/BuildButton"));
             // The first card of the first tab, the bed, named in the player's language.
             SceneObject* card = nullptr;
             for (SceneObject* holder : f.Widgets("CategoryItemsHolder"))
                 if (holder->ActiveInHierarchy() && !holder->Children().empty()) card = holder->Children().front().get();
             ASSERT_NE(card, nullptr);
             f.TapWidget(*card);
             ASSERT_FALSE(f.Widgets("Canvas/ConfirmButton").empty());
             f.Check("a bed offered");
         }},
        {"planting", json::array({Building(Bed, 18, 12)}), 7000,
         [](Farm& f) {
             ASSERT_TRUE(f.Tap("GridManager/Bed"));
             ASSERT_FALSE(f.Widgets("PlantingPanel(Clone)").empty());
             ASSERT_FALSE(f.Widgets("LevelPanel(Clone)").empty());
             f.Check("bed: planting strip and level panel");
         }},
        {"time left", json::array({Building(Bed, 18, 12, Growing(1, 10))}), 7000,
         [](Farm& f) {
             ASSERT_TRUE(f.Tap("GridManager/Bed"));
             ASSERT_FALSE(f.Widgets("ProducibleTimeLeftPanel(Clone)").empty());
             f.Check("growing bed");
         }},
        {"chicken farm", json::array({Building(ChickenFarm, 19, 11)}), 7000,
         [](Farm& f) {
             ASSERT_TRUE(f.Tap("GridManager/ChickenFarm"));
             f.Check("chicken farm");
             const auto add = f.Widgets("BuyAnimalsPanel(Clone)/AddAnimalButton");
             ASSERT_EQ(add.size(), 1u);
             f.TapWidget(*add[0]);
             f.Check("chicken farm with a chicken");
             f.Frames(120);
             ASSERT_TRUE(f.Tap("GridManager/ChickenFarm/Chicken(Clone)"));
             ASSERT_FALSE(f.Widgets("PlantingPanel(Clone)").empty());
             f.Check("hungry chicken: feed strip");
         }},
        // Low on the screen, where the level panel of an upright phone stands.
        {"chicken farm below", json::array({Building(ChickenFarm, 10, 10)}), 7000,
         [](Farm& f) {
             ASSERT_TRUE(f.Tap("GridManager/ChickenFarm"));
             ASSERT_EQ(f.Widgets("BuyAnimalsPanel(Clone)/AddAnimalButton").size(), 1u);
             f.Check("chicken farm below");
         }},
        {"kitchen", json::array({Building(Kitchen, 19, 11, Growing(18, 30), 2)}), 7000, generator("Kitchen")},
        {"feed generator", json::array({Building(FeedGenerator, 19, 11)}), 7000, generator("FeedGenerator")},
        {"drinks factory", json::array({Building(DrinksFactory, 19, 11)}), 7000, generator("DrinksFactory")},
        {"dairy factory", json::array({Building(DairyFactory, 19, 11)}), 7000, generator("DairyFactory")},
        {"storage", json::array(), 7000,
         [](Farm& f) {
             ASSERT_TRUE(f.Tap("GridManager/MainHouse"));
             ASSERT_FALSE(f.Widgets("StoragePanel(Clone)").empty());
             f.Check("storage");
             // The sell panel of the longest name.
             const auto tiles = f.Widgets("InventoryItemsHolder/SoupWithSourCream/ItemImage");
             ASSERT_EQ(tiles.size(), 1u);
             // On a small phone its row is scrolled into view first, as a player drags it up.
             auto* viewport = f.Widgets("StoragePanel(Clone)/ItemsViewport").at(0);
             const float below = viewport->GetComponent<engine::RectTransform>()->ScreenRect().y -
                                 tiles[0]->GetComponent<engine::RectTransform>()->ScreenRect().y;
             if (below > 0) {
                 viewport->GetComponent<engine::ScrollRect>()->ScrollBy(
                     {0, below / viewport->GetComponent<engine::RectTransform>()->ScaleFactor() + 20});
                 f.Frames(2);
             }
             f.TapWidget(*tiles[0]);
             ASSERT_FALSE(f.Widgets("InventoryBuySellPanel(Clone)").empty());
             f.Check("storage: sell panel");
         }},
        // The first-time guide at each of its steps, with the panel each step opens.
        {"guide: building", json::array(), 7000,
         [](Farm& f) {
             ASSERT_EQ(f.GuideStep(), "OpenBuilder");
             f.Check("guide: open the builder");
             ASSERT_TRUE(f.Tap("Canvas/BuildButton"));
             f.Check("guide: pick a bed");
             // The bed's card, named in the player's language.
             const auto cards = f.Widgets("CategoryItemsHolder/" + oatvale::InterfaceTexts::Strings().Bed());
             ASSERT_EQ(cards.size(), 1u);
             f.TapWidget(*cards[0]);
             ASSERT_EQ(f.GuideStep(), "PlaceBed");
             f.Check("guide: confirm the bed");
             ASSERT_TRUE(f.Tap("Canvas/ConfirmButton"));
             f.Check("guide: put the next bed away");
             ASSERT_TRUE(f.Tap("Canvas/CancelButton"));
             ASSERT_TRUE(f.Tap("GridManager/Bed"));
             ASSERT_FALSE(f.Widgets("PlantingPanel(Clone)").empty());
             ASSERT_EQ(f.GuideStep(), "Plant");
             f.Check("guide: drag a crop");
         },
         true},
        {"guide: harvest", json::array({Building(Bed, 18, 12, Growing(1, 10))}), 7000,
         [](Farm& f) {
             f.BeginGuide();
             ASSERT_EQ(f.GuideStep(), "Harvest");
             f.Check("guide: the wait");
             ASSERT_TRUE(f.Tap("GridManager/Bed"));
             f.Check("guide: the wait, the time left panel open");
         },
         true},
        {"guide: selling", json::array(), 7000,
         [](Farm& f) {
             f.BeginGuide();
             ASSERT_EQ(f.GuideStep(), "OpenStorage");
             f.Check("guide: open the storage");
             ASSERT_TRUE(f.Tap("GridManager/MainHouse"));
             ASSERT_EQ(f.GuideStep(), "Sell");
             f.Check("guide: pick a crop");
             const auto tiles = f.Widgets("InventoryItemsHolder/Potato/ItemImage");
             ASSERT_EQ(tiles.size(), 1u);
             f.TapWidget(*tiles[0]);
             ASSERT_FALSE(f.Widgets("InventoryBuySellPanel(Clone)").empty());
             f.Check("guide: sell");
         }},
        // The goal line with each kind of goal, for the buildings of the longest names.
        {"goal line", json::array(), 7000,
         [](Farm& f) {
             using oatvale::DraggableItemType;
             using oatvale::GoalKind;
             SceneObject* line = f.Scene().Find("Canvas/GoalLine");
             ASSERT_NE(line, nullptr);
             const std::vector<oatvale::Goal> goals = {
                 {GoalKind::BuildTurret, DraggableItemType::Turret, std::nullopt, 0, 10800},
                 {GoalKind::CollectReady, DraggableItemType::FeedGenerator, engine::vec3(0), 0, 0},
                 {GoalKind::StartGenerator, DraggableItemType::DrinksFactory, engine::vec3(0), 0, 0},
                 {GoalKind::PlantBed, DraggableItemType::Bed, engine::vec3(0), 0, 0},
                 {GoalKind::NextUnlock, DraggableItemType::DairyFactory, std::nullopt, 3, 0},
             };
             for (const oatvale::Goal& goal : goals) {
                 const std::string text = oatvale::GoalLineController::TextOf(goal);
                 line->SetActive(true);
                 line->Find("Text")->GetComponent<engine::Text>()->SetText(text);
                 f.Check("goal line: " + text);
             }
         }},
        {"level up", json::array(), 7000,
         [](Farm& f) {
             for (int level : {2, 3, 5, 10}) {
                 ASSERT_TRUE(oatvale::LevelUpPanelController::Show(level));
                 f.Frames(2);
                 f.Check("level up to " + std::to_string(level));
                 for (SceneObject* panel : f.Widgets("LevelUpPanel(Clone)")) engine::Destroy(panel);
                 f.Frames(1);
             }
         }},
    };
}

// A screen in pixels and the display's scale (pixels per point): a phone's web page is drawn at
// three pixels per point.
struct ScreenShape {
    vec2 size;
    float display = 1;
};

class PanelLayoutTest : public ::testing::TestWithParam<std::tuple<const char*, ScreenShape>> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
#ifdef OATVALE_HAS_WINDOW
        fonts_ = std::make_unique<platform::TextRasterizer>();  // the real font's measures, as the game uses
#endif
    }
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        engine::Canvas::SetDisplayScale(1);
    }

private:
#ifdef OATVALE_HAS_WINDOW
    std::unique_ptr<platform::TextRasterizer> fonts_;
#endif
};

// Every case but those named in leftOut, opened on a fresh farm and checked at each step.
void CheckPanels(const char* lang, const ScreenShape& shape, const std::set<std::string>& leftOut = {}) {
    const vec2 size = shape.size;
    engine::Canvas::SetDisplayScale(shape.display);
    for (const Case& c : Cases()) {
        if (leftOut.count(c.name)) continue;
        SCOPED_TRACE(c.name);
        const std::string dir = scenario::FreshDir(std::string("layout-") + lang + "-" + std::to_string(int(size.x)) +
                                                   "x" + std::to_string(int(size.y)) + "-" +
                                                   std::to_string(int(shape.display)) + "-" + c.name);
        Farm farm(dir, lang, size, FarmWith(c.buildings, c.timeTillBattle, c.newcomer));
        c.steps(farm);
        EXPECT_GT(farm.checks, 0);
        EXPECT_TRUE(farm.faults.empty()) << farm.faults.size() << " faults:\n" << ::testing::PrintToString(farm.faults);
    }
}

TEST_P(PanelLayoutTest, EveryPanelIsLegibleAndWhole) {
    const auto [lang, shape] = GetParam();
    CheckPanels(lang, shape);
}

// A phone held upright, as a web page at three pixels per point and as a plain 390-point screen
// (the same canvas in canvas units), and a narrow 360-point one; and phones held sideways.
using PhoneLayoutTest = PanelLayoutTest;

TEST_P(PhoneLayoutTest, PanelsAreLegibleAndWhole) {
    const auto [lang, shape] = GetParam();
    std::set<std::string> leftOut;
    // On the narrowest screen the farm of that case stands at the right edge, its buy-animals panel
    // under the level panel: a player pans the farm into view first.
    if (shape.size.x / shape.display < 390) leftOut = {"chicken farm"};
    CheckPanels(lang, shape, leftOut);
}

// The house advertisement is painted over everything, straight into the draw list: its texts
// come from the player's language and are held to the same sizes, inside the screen.
void CheckAdvertisementOverlay(const char* lang, const ScreenShape& shape) {
    const vec2 size = shape.size;
    engine::Canvas::SetDisplayScale(shape.display);
    engine::Engine e(engine::Engine::Config{1, static_cast<int>(size.x), static_cast<int>(size.y)});
    const bool russian = std::string(lang) == "ru";
    if (russian) oatvale::LanguageManager::SetStringCollection(std::make_unique<oatvale::RussianStringCollection>());
    else oatvale::LanguageManager::SetStringCollection(std::make_unique<oatvale::EnglishStringCollection>());
    const oatvale::IStringCollection& texts = oatvale::LanguageManager::StringCollection();
    SceneObject* canvas = engine::WidgetFactory::CreateCanvas(e.GetScene());
    canvas->GetComponent<engine::Canvas>()->minScaleFactor = oatvale::UiTypography::MinCanvasScale();
    const engine::Rect screen{0, 0, size.x, size.y};

    for (const bool rewarded : {false, true}) {
        double now = 0;
        oatvale::HouseAdvertising::Options options;
        options.interstitialClosesItself = false;  // as in a window: the Close button comes up
        options.clock = [&now] { return now; };
        oatvale::HouseAdvertising ads(options);
        std::shared_ptr<engine::InterstitialAd> interstitial;
        std::shared_ptr<engine::RewardedAd> reward;
        if (rewarded) {
            reward = ads.CreateRewarded("r");
            reward->LoadAd(engine::AdRequest::Default());
            reward->Show();
        } else {
            interstitial = ads.CreateInterstitial("i");
            interstitial->LoadAd(engine::AdRequest::Default());
            interstitial->Show();
        }
        for (const double at : {0.5, 3.0}) {
            now = at;
            engine::DrawList2D out;
            ads.DrawOverlay(out);
            std::string all;
            for (const auto& c : out.Commands()) {
                if (c.kind != engine::DrawCommand2D::Kind::Text) continue;
                all += c.text + "|";
                const float least = (c.text == texts.Close() ? 16.0f : 14.0f) * shape.display;
                const float width = engine::TextMetrics::Size(c.text, c.fontSize, c.bold).x;
                EXPECT_GE(c.fontSize + 0.01f, least) << c.text;
                EXPECT_LE(width, c.rect.width + 0.5f) << c.text;
                EXPECT_TRUE(c.rect.x >= 0 && c.rect.y >= 0 && c.rect.x + c.rect.width <= screen.width &&
                            c.rect.y + c.rect.height <= screen.height)
                    << c.text;
            }
            SCOPED_TRACE(all);
            EXPECT_NE(all.find(texts.Advertisement()), std::string::npos);
            const std::string pitch = rewarded ? texts.RewardedAdPitch() : texts.InterstitialAdPitch();
            EXPECT_NE(all.find(pitch.substr(0, pitch.find(' '))), std::string::npos);
            if (!rewarded && at > options.interstitialSeconds) EXPECT_NE(all.find(texts.Close()), std::string::npos);
        }
    }
    oatvale::LanguageManager::SetStringCollection(std::make_unique<oatvale::EnglishStringCollection>());
}

TEST_P(PanelLayoutTest, TheAdvertisementOverlayIsLegibleAndWhole) {
    const auto [lang, shape] = GetParam();
    CheckAdvertisementOverlay(lang, shape);
}

TEST_P(PhoneLayoutTest, TheAdvertisementOverlayIsLegibleAndWhole) {
    const auto [lang, shape] = GetParam();
    CheckAdvertisementOverlay(lang, shape);
}

std::string ShapeName(const ::testing::TestParamInfo<std::tuple<const char*, ScreenShape>>& info) {
    const ScreenShape shape = std::get<1>(info.param);
    std::string name = std::string(std::get<0>(info.param)) + "_" + std::to_string(int(shape.size.x)) + "x" +
                       std::to_string(int(shape.size.y));
    if (shape.display != 1) name += "_at" + std::to_string(int(shape.display));
    return name;
}

// The small phone is the case that matters; the common sizes, squarer windows and a tablet held
// sideways, and a tall portrait window keep the panels' other placements honest.
INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(ScreenShape{{800, 480}}, ScreenShape{{1280, 720}},
                                                              ScreenShape{{1920, 1080}}, ScreenShape{{720, 1280}},
                                                              ScreenShape{{1024, 768}}, ScreenShape{{1280, 1024}})),
                         ShapeName);

INSTANTIATE_TEST_SUITE_P(Phones, PhoneLayoutTest,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(ScreenShape{{1170, 2532}, 3}, ScreenShape{{390, 844}},
                                                              ScreenShape{{360, 740}}, ScreenShape{{480, 800}},
                                                              ScreenShape{{2532, 1170}, 3},
                                                              ScreenShape{{740, 360}}, ScreenShape{{667, 375}})),
                         ShapeName);

// Phones' web pages as the browser draws them: the drawing buffer holds at most two pixels per CSS
// pixel, so 360x640 at 2, 390x844 at 3 and 412x915 at 2.6 all draw at 2, upright and turned.
INSTANTIATE_TEST_SUITE_P(PhonePages, PhoneLayoutTest,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(ScreenShape{{720, 1280}, 2}, ScreenShape{{780, 1688}, 2},
                                                              ScreenShape{{824, 1830}, 2}, ScreenShape{{1280, 720}, 2},
                                                              ScreenShape{{1688, 780}, 2}, ScreenShape{{1830, 824}, 2})),
                         ShapeName);

// The check itself finds each kind of fault, on a small interface made to have them.
TEST(LayoutCheckTest, FindsSmallClippedAndOverlappingTexts) {
    engine::Screen::SetSize(800, 480);
    engine::Engine e(engine::Engine::Config{1, 800, 480});
    SceneObject* canvas = engine::WidgetFactory::CreateCanvas(e.GetScene());
    canvas->GetComponent<engine::Canvas>()->minScaleFactor = 0;  // 0.645 at this size
    using W = engine::WidgetFactory;
    SceneObject* panel = W::Create(*canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    W::AddImage(*panel, {1, 1, 1, 1});
    auto label = [&](const char* name, const char* text, float size, vec2 pos, vec2 box) -> engine::Text& {
        engine::Text& t = W::AddText(*W::Create(*panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box), text, size, {0, 0, 0, 1});
        t.minFontSize = size;
        return t;
    };
    label("Fine", "Fine", 24, {0, 150}, {300, 40});
    label("Tiny", "Tiny", 16, {0, 100}, {300, 40});                          // 10 px
    label("Long", "A text far too long for its box", 24, {0, 40}, {120, 40});  // cut by its rectangle
    label("Left", "Out", 24, {-300, -40}, {120, 40});                       // sticks out of the panel
    label("Under", "Under", 24, {100, -140}, {200, 40});
    label("Over", "Over", 24, {110, -150}, {200, 40});                      // on top of "Under"
    SceneObject* button = W::Create(*panel, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -140}, {200, 60});
    button->AddComponent<engine::Button>();
    W::AddText(*W::Create(*button, "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 50}), "Go", 23, {0, 0, 0, 1})
        .minFontSize = 23;  // 14.8 px: body size, too small for a button
    // A holder's parts count one by one: a button in the corner its two rows leave free is not on
    // top of it, one on its first row is.
    auto control = [&](SceneObject& parent, const char* name, vec2 anchor, vec2 pos, vec2 box) {
        W::Create(parent, name, anchor, anchor, pos, box)->AddComponent<engine::Button>();
    };
    SceneObject* holder = W::Create(*panel, "Holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {225, -45}, {130, 120});
    control(*holder, "Row", {0, 1}, {0, 0}, {60, 40});
    control(*holder, "Band", {0, 0}, {0, 0}, {130, 40});
    SceneObject* corner = W::Create(*panel, "Corner", {0.5f, 0.5f}, {1, 1}, {290, 15}, {50, 50});
    corner->AddComponent<engine::Button>();
    SceneObject* stray = W::Create(*panel, "Stray", {0.5f, 0.5f}, {0.5f, 0.5f}, {175, -5}, {30, 30});
    stray->AddComponent<engine::Button>();
    e.RunFrame(1.0 / 60);

    const std::vector<std::string> faults = uitest::LayoutFaults(*canvas, {});
    auto found = [&](const std::string& path, const std::string& what) {
        for (const auto& f : faults)
            if (f.find(path) != std::string::npos && f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(found("Panel/Tiny", "below 14")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(found("Panel/Long", "does not fit"));
    EXPECT_TRUE(found("Panel/Left", "sticks out of its container"));
    EXPECT_TRUE(found("Panel/Under", "overlaps Over"));
    EXPECT_TRUE(found("Button/Caption", "(caption)"));
    EXPECT_FALSE(found("Panel/Fine", ""));
    EXPECT_TRUE(found("Panel/Holder", "overlaps Stray"));
    EXPECT_FALSE(found("Corner", ""));
    EXPECT_EQ(faults.size(), 6u) << ::testing::PrintToString(faults);
}

// A floating panel lies over the rest freely, but its control under a panel drawn after it is a
// fault: the tap meant for it goes to that panel. Drawn before it, the same panel is no fault.
TEST(LayoutCheckTest, FindsAFloatingPanelsControlUnderALaterPanel) {
    engine::Screen::SetSize(800, 480);
    engine::Engine e(engine::Engine::Config{1, 800, 480});
    SceneObject* canvas = engine::WidgetFactory::CreateCanvas(e.GetScene());
    using W = engine::WidgetFactory;
    auto panel = [&](const char* name, vec2 pos) {
        SceneObject* o = W::Create(*canvas, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {200, 120});
        W::AddImage(*o, {1, 1, 1, 1});
        return o;
    };
    panel("Below", {-200, 0});
    SceneObject* floater = W::Create(*canvas, "Floater", {0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {160, 60});
    W::Create(*floater, "Add", {1, 0.5f}, {1, 0.5f}, {0, 0}, {50, 50})->AddComponent<engine::Button>();
    W::Create(*floater, "Free", {0, 0.5f}, {0, 0.5f}, {0, 0}, {50, 50})->AddComponent<engine::Button>();
    panel("Above", {0, 0});
    e.RunFrame(1.0 / 60);

    uitest::LayoutRules rules;
    rules.floatingPanels = {"Floater"};
    const std::vector<std::string> faults = uitest::LayoutFaults(*canvas, rules);
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("Floater/Add"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("is under Above"), std::string::npos) << faults[0];
}

}  // namespace
