// What the start of a battle closes, and what it must not take: the builder and a building on
// offer are put away unpaid, the to-place counter hides with the build button, and a rewarded
// advertisement watched as the battle starts still gives its reward.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00", "--seed", "5"};

// The house and an apple tree early in its fruit, saved as the run starts, `countdown` seconds
// before a battle.
json FarmBeforeBattle(double countdown) {
    const json rotation = {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}};
    const json house = {{"Draggable",
                         {{"Id", "11111111-1111-4111-8111-111111111111"}, {"Type", 0},
                          {"Position", {{"x", 15}, {"y", 0}, {"z", 15}}}, {"Rotation", rotation}, {"Level", 0}}},
                        {"ProducibleStates", nullptr}};
    const json tree = {{"Draggable",
                        {{"Id", "44444444-4444-4444-8444-444444444444"}, {"Type", 2},
                         {"Position", {{"x", 11}, {"y", 0}, {"z", 11}}}, {"Rotation", rotation}, {"Level", 0}}},
                       {"ProducibleStates", json::array({{{"Id", "55555555-5555-4555-8555-555555555555"}, {"Type", 6},
                                                          {"TotalTime", 0}, {"IsReady", false}, {"IsWaiting", false}}})}};
    return {{"ObjectOnGridSaveData", json::array({house, tree})},
            {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1150}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
            {"TimeTillBattle", countdown},
            {"TimeSaved", "2026-01-01T10:00:00.0000000"}};
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

bool HasPanel(const json& dump, const std::string& name) {
    for (const auto& p : dump["panels"])
        if (p == name) return true;
    return false;
}

int Level(const json& dump, const std::string& type) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == type) return b["Draggable"]["Level"];
    return -1;
}

int CountOf(const json& dump, const std::string& kind) {
    const auto& counts = dump["grid"]["counts"];
    return counts.contains(kind) ? counts[kind].get<int>() : 0;
}

// The builder open, or a bed from it on offer, when the countdown runs out: both are put away,
// nothing is paid, edit mode is off, and the counter beside the hidden build button hides too.
TEST(BattleStartScenarioTest, TheBattleStartPutsTheBuilderAndAnOfferedBuildingAwayUnpaid) {
    struct Case {
        const char* name;
        const char* beforeBattle;  // what the player does in the last seconds of the countdown
        bool dragging;             // a building is picked up when the countdown runs out
    };
    const Case cases[] = {
        {"builder-open", "tap-object Canvas/BuildButton\nframes 2\n", false},
        {"bed-offered", "tap-object Canvas/BuildButton\nframes 2\ntap-object Bed\nframes 2\n", true},
        // The tree, not the house: after the pan the house lies under the goal line, which takes the touch.
        {"tree-moving",
         "tap-object Canvas/EditModeToggle\nframes 2\ndrag-object GridManager/AppleTree GridManager/MainHouse 0.5\n"
         "frames 2\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDir(std::string("battle-start-") + c.name);
        scenario::PackSave(dir, FarmBeforeBattle(6));
        const std::string script = "frames 3\n"
                                   "drag 900 500 600 250 0.5\n"
                                   "frames 5\n"
                                   "dump " + dir + "/before.json\n" + c.beforeBattle +
                                   "dump " + dir + "/asked.json\n"
                                   "wait 6\n"
                                   "dump " + dir + "/started.json\n"
                                   "wait 125\n";
        RunResult r;
        const json end = PlayScript(dir, script, kAtTen, &r);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const json before = Dump(dir + "/before.json");
        const json asked = Dump(dir + "/asked.json");
        const json started = Dump(dir + "/started.json");
        ASSERT_EQ(asked["battle"]["BattleInProgress"], false);
        ASSERT_EQ(asked["grid"]["dragging"].is_null(), !c.dragging) << asked["grid"];
        ASSERT_EQ(started["battle"]["BattleInProgress"], true);
        ASSERT_FALSE(before["game"]["toPlace"].is_null());

        EXPECT_FALSE(HasPanel(started, "BuilderPanel(Clone)"));
        EXPECT_TRUE(started["grid"]["dragging"].is_null());
        EXPECT_FALSE(started["game"]["IsInEditMode"].get<bool>());
        EXPECT_TRUE(started["game"]["toPlace"].is_null()) << "hidden with the build button";
        EXPECT_EQ(started["player"]["CoinsAmount"], 1150);
        EXPECT_EQ(CountOf(started, "Bed"), 0);
        EXPECT_EQ(started["buildings"].size(), 2u) << "the offered bed is gone";
        // A building being moved is back on its own cells.
        for (size_t i = 0; i < before["buildings"].size(); ++i) {
            const json& was = before["buildings"][i];
            const json& now = started["buildings"][i];
            EXPECT_EQ(now["Draggable"], was["Draggable"]) << was["path"];
            for (const auto& o : started["objects"])
                if (o["path"] == was["path"]) EXPECT_EQ(o["position"], was["Draggable"]["Position"]) << was["path"];
        }

        EXPECT_EQ(end["battle"]["BattleInProgress"], false);
        EXPECT_FALSE(end["game"]["IsInEditMode"].get<bool>());
        EXPECT_EQ(end["player"]["CoinsAmount"], 1150);
        EXPECT_EQ(end["game"]["toPlace"], before["game"]["toPlace"]) << "back with the button";
        EXPECT_EQ(end["errors"], json::array());
    }
}

// The tree's rewarded advertisement is still playing when the battle starts: the level panel
// leaves the screen with the other panels, and the reward reaches the tree when it ends.
TEST(BattleStartScenarioTest, ARewardedAdvertisementWatchedAsTheBattleStartsStillGivesItsReward) {
    const std::string dir = FreshDir("battle-start-reward");
    scenario::PackSave(dir, FarmBeforeBattle(3));
    const std::string script = "frames 3\n"
                               "tap-object GridManager/AppleTree\n"
                               "frames 2\n"
                               "tap-object \"Canvas/LevelPanel(Clone)/RewardedImproveButton\"\n"
                               "frames 2\n"
                               "dump " + dir + "/watching.json\n"
                               "wait 3\n"
                               "dump " + dir + "/started.json\n"
                               "wait 8\n";
    RunResult r;
    const json end = PlayScript(dir, script, kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json watching = Dump(dir + "/watching.json");
    const json started = Dump(dir + "/started.json");
    ASSERT_EQ(watching["ads"]["rewardedShown"], 1);
    ASSERT_EQ(Level(watching, "AppleTree"), 0);
    ASSERT_EQ(started["battle"]["BattleInProgress"], true);
    EXPECT_FALSE(HasPanel(started, "LevelPanel(Clone)"));

    EXPECT_EQ(Level(end, "AppleTree"), 1);
    EXPECT_EQ(end["player"]["CoinsAmount"], 1150);
    EXPECT_FALSE(HasPanel(end, "LevelPanel(Clone)"));
    EXPECT_EQ(end["errors"], json::array());
    const json save = scenario::DumpSave(dir);
    for (const auto& record : save["ObjectOnGridSaveData"])
        if (record["Draggable"]["Type"] == 2) EXPECT_EQ(record["Draggable"]["Level"], 1);
}

json ObjectsNamed(const json& dump, const std::string& name) {
    json out = json::array();
    for (const auto& o : dump["objects"])
        if (o["name"] == name) out.push_back(o);
    return out;
}

// The wave's centre is drawn ten seconds before the battle and marked there; the slimes land
// around that very point. Out of view, the screen's edge points to it.
TEST(BattleStartScenarioTest, TheWaveLandsWhereItsMarkStood) {
    const std::string dir = FreshDir("battle-start-mark");
    scenario::PackSave(dir, FarmBeforeBattle(15));
    const std::string script = "frames 2\n"
                               "dump " + dir + "/early.json\n"
                               "wait 7\n"
                               "dump " + dir + "/marked.json\n"
                               "wait 8.1\n";
    RunResult r;
    const json started = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00", "--seed", "5", "--size", "800x480"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json early = Dump(dir + "/early.json");
    const json marked = Dump(dir + "/marked.json");
    EXPECT_TRUE(early["battle"]["waveCentre"].is_null());
    EXPECT_TRUE(ObjectsNamed(early, "WaveWarning(Clone)").empty());

    ASSERT_FALSE(marked["battle"]["waveCentre"].is_null());
    const json centre = marked["battle"]["waveCentre"];
    const json marks = ObjectsNamed(marked, "WaveWarning(Clone)");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]["position"], centre);
    // The default view of a small screen does not reach the grid's edge: the badge points there.
    EXPECT_EQ(ObjectsNamed(marked, "WaveWarningPointerBadge").size(), 1u);

    ASSERT_EQ(started["battle"]["BattleInProgress"], true);
    EXPECT_TRUE(ObjectsNamed(started, "WaveWarning(Clone)").empty()) << "gone when the wave lands";
    const json slimes = ObjectsNamed(started, "Slime(Clone)");
    ASSERT_EQ(slimes.size(), 6u);
    for (const auto& slime : slimes) {
        const double dx = slime["position"][0].get<double>() - centre[0].get<double>();
        const double dz = slime["position"][2].get<double>() - centre[2].get<double>();
        // Scattered 2.85 around the centre, and the first frame's step.
        EXPECT_LE(std::sqrt(dx * dx + dz * dz), 3.2) << slime["position"];
    }
    EXPECT_EQ(started["errors"], json::array());
}

}  // namespace
