// The first-time guide and the goal line through the real game: a new farm led through its first
// loop step by step, each step left on the player's own action; the guide gone after the sale
// and on the next start; skipped for good; never on a farm with progress. The goal line's choice
// on crafted farms, and where its tap takes the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00"};

json Object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    return nullptr;
}

json Guide(const json& dump) { return dump.value("guide", json()); }
json Goal(const json& dump) { return dump.value("goal", json()); }
std::string LineText(const json& dump, const char* line) {
    const json o = Object(dump, std::string("Canvas/") + line + "/Text");
    return o.is_null() ? "" : o.value("text", "");
}

json Settings(const std::string& dir) { return json::parse(scenario::ReadFile(dir + "/settings.json")); }

struct Stage {
    const char* actions;  // script lines of the player's action
    const char* step;     // the guide's step after it, or null once it is gone
    const char* line;     // the start of the line shown then
};

const char* const kWheat = "\"Canvas/PlantingPanel(Clone)/TopPanel/ItemsViewport/ItemsHolder/Wheat/ItemImage\"";

TEST(GuideScenarioTest, ANewFarmIsLedThroughItsFirstLoopAndTheGuideIsGoneAfterTheSale) {
    const std::string dir = FreshDir("guide-loop");
    const std::vector<Stage> stages = {
        {"frames 5\n", "OpenBuilder", "Tap the green +"},
        // Time alone moves nothing on. A finger put down on the line pans the farm: the line
        // takes no touches.
        {"wait 30\ndrag 200 125 500 325 0.4\nwait 2\n", "OpenBuilder", "Tap the green +"},
        {"tap-object Canvas/BuildButton\nframes 3\n", "BuyBed", "Pick a bed"},
        {"tap-object Bed\nframes 3\n", "PlaceBed", "Tap ✓"},
        // The builder offers the next bed at once: the guide has it put away first.
        {"tap-object Canvas/ConfirmButton\nframes 3\n", "Plant", "One bed will do"},
        {"tap-object Canvas/CancelButton\nframes 3\n", "Plant", "Tap the bed to plant"},
        {"tap-object GridManager/Bed\nframes 3\n", "Plant", "Drag a crop"},
        {"drag-object {wheat} GridManager/Bed 0.5\nframes 3\n", "Harvest", "Ripe in 1 min"},
        {"wait 40\n", "Harvest", "Ripe in 20 sec"},
        {"wait 25\n", "Harvest", "Ripe! Tap the bed"},
        {"tap-object GridManager/Bed\nframes 30\n", "OpenStorage", "Tap the house"},
        {"tap-object GridManager/MainHouse\nframes 3\n", "Sell", "Tap your crop"},
        {"tap-object \"Canvas/StoragePanel(Clone)/ItemsViewport/InventoryItemsHolder/Wheat/ItemImage\"\nframes 3\n",
         "Sell", "Tap Sell"},
        {"tap-object \"Canvas/StoragePanel(Clone)/InventoryBuySellPanel(Clone)/SellPanel/ConfirmButton\"\nframes 3\n",
         nullptr, ""},
    };
    std::string script;
    for (size_t i = 0; i < stages.size(); ++i) {
        std::string actions = stages[i].actions;
        if (const auto at = actions.find("{wheat}"); at != std::string::npos) actions.replace(at, 7, kWheat);
        script += actions + "dump " + dir + "/stage" + std::to_string(i) + ".json\n";
    }
    RunResult r;
    const json last = PlayScript(dir, script, kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    for (size_t i = 0; i < stages.size(); ++i) {
        const json dump = json::parse(scenario::ReadFile(dir + "/stage" + std::to_string(i) + ".json"));
        SCOPED_TRACE(stages[i].actions);
        if (stages[i].step) {
            EXPECT_EQ(Guide(dump), stages[i].step);
            EXPECT_EQ(LineText(dump, "GuideLine").rfind(stages[i].line, 0), 0u) << LineText(dump, "GuideLine");
            EXPECT_TRUE(Object(dump, "Canvas/GuideLine")["active"]);
        } else {
            EXPECT_TRUE(Guide(dump).is_null()) << Guide(dump);
            EXPECT_FALSE(Object(dump, "Canvas/GuideLine")["active"]);
            EXPECT_FALSE(Object(dump, "Canvas/GuidePointer")["active"]);
        }
    }
    const json before = json::parse(scenario::ReadFile(dir + "/stage0.json"));
    const json panned = json::parse(scenario::ReadFile(dir + "/stage1.json"));
    EXPECT_GT(std::abs(Object(panned, "GridManager/MainHouse")["screen"][1].get<double>() -
                       Object(before, "GridManager/MainHouse")["screen"][1].get<double>()),
              100);
    EXPECT_EQ(last["inventory"]["Wheat"], 0);
    EXPECT_TRUE(Settings(dir)["guideDone"]);

    // The next start: no guide; the goal line names the bed left empty.
    const json next = PlayScript(dir, "frames 5\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Guide(next).is_null());
    EXPECT_FALSE(Object(next, "Canvas/GuideLine")["active"]);
    EXPECT_EQ(Goal(next)["kind"], "PlantBed");
    EXPECT_TRUE(Object(next, "Canvas/GoalLine")["active"]);
}

TEST(GuideScenarioTest, SkipEndsTheGuideForGoodAndAStartedGuideComesBackWhereTheFarmIs) {
    // Quit after placing a bed: the next start carries on at planting.
    const std::string dir = FreshDir("guide-skip");
    RunResult r;
    PlayScript(dir,
               "frames 3\ntap-object Canvas/BuildButton\nframes 2\ntap-object Bed\nframes 2\n"
               "tap-object Canvas/ConfirmButton\nframes 2\ntap-object Canvas/CancelButton\nframes 3\n",
               kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Settings(dir)["guideStarted"]);
    const json again = PlayScript(dir, "frames 5\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Guide(again), "Plant");

    const json skipped = PlayScript(dir, "frames 3\ntap-object Canvas/GuideLine/SkipButton\nframes 3\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Guide(skipped).is_null());
    // The tap on Skip reached nothing behind it.
    EXPECT_TRUE(skipped["panels"].empty()) << skipped["panels"];
    EXPECT_TRUE(Settings(dir)["guideDone"]);
    EXPECT_TRUE(Guide(PlayScript(dir, "frames 5\n", kAtTen, &r)).is_null());
}

TEST(GuideScenarioTest, AStartedGuideWaitsABattleOut) {
    const std::string dir = FreshDir("guide-battle");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(0));
    scenario::WriteFile(dir + "/settings.json", R"({"muted":false,"guideStarted":true,"guideDone":false})");
    // Saved a minute before the start: the battle comes a few seconds after it.
    json save = json::parse(scenario::ReadFile(dir + "/save.json"));
    save["TimeTillBattle"] = 63.0;
    scenario::PackSave(dir, save);
    RunResult r;
    const json during = PlayScript(dir, "frames 5\ndump " + dir + "/before.json\nwait 6\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json before = json::parse(scenario::ReadFile(dir + "/before.json"));
    EXPECT_EQ(Guide(before), "Harvest");
    EXPECT_TRUE(Object(before, "Canvas/GuideLine")["active"]);
    ASSERT_TRUE(during["battle"]["BattleInProgress"]);
    EXPECT_EQ(Guide(during), "Harvest");
    EXPECT_FALSE(Object(during, "Canvas/GuideLine")["active"]);
    EXPECT_FALSE(Object(during, "Canvas/GuidePointer")["active"]);
}

TEST(GuideScenarioTest, AFarmWithProgressGetsNoGuide) {
    const std::string dir = FreshDir("guide-progress");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(40));
    RunResult r;
    const json dump = PlayScript(dir, "frames 5\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Guide(dump).is_null());
    EXPECT_FALSE(Object(dump, "Canvas/GuideLine")["active"]);
}

json Building(int type, int x, int z, const json& states = json::array()) {
    static int serial = 0;
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", ++serial);
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", states}};
}

json Farm(int xp, const json& buildings, double timeTillBattle = 43200) {
    return {{"ObjectOnGridSaveData", buildings},
            {"PlayerProgress", {{"XPAmount", xp}, {"CoinsAmount", 5000}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
            {"TimeTillBattle", timeTillBattle},
            {"TimeSaved", "2026-01-01T10:00:00.0000000"}};
}

const json kRipeCorn = json::array(
    {{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"}, {"Type", 0}, {"TotalTime", 500.0}, {"IsReady", true}, {"IsWaiting", false}}});

double ScreenDistanceFromCentre(const json& dump, const std::string& path) {
    const json o = Object(dump, path);
    const double x = o["screen"][0].get<double>() - dump["screen"][0].get<double>() / 2;
    const double y = o["screen"][1].get<double>() - dump["screen"][1].get<double>() / 2;
    return std::hypot(x, y);
}

TEST(GuideScenarioTest, TheGoalLineNamesTheNextThingWorthDoingAndATapGoesThere) {
    const int Bed = 1, FeedGenerator = 9;
    struct Case {
        const char* name;
        json save;
        const char* lang;
        const char* kind;
        const char* text;    // the line's start
        const char* target;  // the building the tap glides to, or null when the tap opens the builder
        const char* tab;     // then the builder's tab shown
    };
    const std::vector<Case> cases = {
        // Level 5 opens turrets; none stands and the slimes come in three hours.
        {"turrets open", Farm(1000, json::array(), 10800), "en", "BuildTurret",
         "Build a turret before the slimes come in 2 hrs 59 min", nullptr, "Defense"},
        {"turrets open, in Russian", Farm(1000, json::array(), 10800), "ru", "BuildTurret",
         "Постройте турель до прихода слизней: 2 ч 59 мин", nullptr, "Защита"},
        // A ripe bed in the far corner, below the screen.
        {"ripe out of view", Farm(40, json::array({Building(Bed, 1, 1, kRipeCorn)})), "en", "CollectReady",
         "Bed: ready to collect", "GridManager/Bed", nullptr},
        {"idle feed mill", Farm(40, json::array({Building(FeedGenerator, 2, 2)})), "en", "StartGenerator",
         "Feed Generator is idle", "GridManager/FeedGenerator", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDir(std::string("goal-") + c.kind + "-" + c.lang);
        scenario::PackSave(dir, c.save);
        std::vector<std::string> args = kAtTen;
        args.insert(args.end(), {"--lang", c.lang});
        RunResult r;
        const json before = PlayScript(dir, "frames 5\ndump " + dir + "/before.json\ntap-object Canvas/GoalLine\nwait 3\n",
                                       args, &r);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const json shown = json::parse(scenario::ReadFile(dir + "/before.json"));
        EXPECT_TRUE(Guide(shown).is_null());
        EXPECT_EQ(Goal(shown)["kind"], c.kind);
        EXPECT_EQ(LineText(shown, "GoalLine").rfind(c.text, 0), 0u) << LineText(shown, "GoalLine");
        EXPECT_EQ(Goal(shown)["text"], LineText(shown, "GoalLine"));
        if (c.target) {
            const double was = ScreenDistanceFromCentre(shown, c.target), now = ScreenDistanceFromCentre(before, c.target);
            EXPECT_GT(was, 380);
            EXPECT_LT(now, 160) << "from " << was;
        } else {
            EXPECT_NE(std::find(before["panels"].begin(), before["panels"].end(), "BuilderPanel(Clone)"),
                      before["panels"].end())
                << before["panels"];
            EXPECT_TRUE(Object(before, std::string("Canvas/BuilderPanel(Clone)/CategoryPanel - ") + c.tab)["active"]);
        }
    }
}

}  // namespace
