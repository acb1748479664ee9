#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::DumpSave;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

// The clock starts at the save's TimeSaved, so no time counts as spent away and the countdown
// begins at its full 5 seconds; the fixed seed keeps the runs repeatable.
const std::vector<std::string> kAtNine{"--now", "2026-01-01T09:00:00", "--seed", "7"};

// n is padded to 12 digits to make an id of 36 characters, which fits in the 40 with its
// terminator: 4 gives an id ending in 000000000004. Each record of a farm needs its own n.
json Record(int n, int type, float x, float z) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", nullptr}};
}

// A farm saved at 09:00 five seconds before a battle: the main house, two beds and, when asked,
// two turrets beside the house. Two turrets need level 11 (4700 XP), whose wave is 21 slimes.
void PackBattleFarm(const std::string& dir, bool turrets, int xp) {
    json records = json::array({Record(1, 0, 15, 15), Record(2, 1, 9, 9), Record(3, 1, 21, 21)});
    if (turrets) {
        records.push_back(Record(4, 13, 11, 19));
        records.push_back(Record(5, 13, 19, 11));
    }
    const json tree = {{"ObjectOnGridSaveData", records},
                       {"PlayerProgress", {{"XPAmount", xp}, {"CoinsAmount", 1000}}},
                       {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                       {"TimeTillBattle", 5.0},
                       {"TimeSaved", "2026-01-01T09:00:00.0000000"}};
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    const auto r = scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

// A path that is not in the dump counts as inactive, so false means hidden or absent, while true
// needs the object to be there and on.
bool ObjectActive(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o["active"];
    return false;
}

bool HasPanel(const json& dump, const std::string& name) {
    for (const auto& p : dump["panels"])
        if (p == name) return true;
    return false;
}

int DeadBuildings(const json& dump) {
    int n = 0;
    for (const auto& b : dump["buildings"]) n += b["IsDead"].get<bool>() ? 1 : 0;
    return n;
}

// Every building alive with the health it had before the battle.
void ExpectAllRevived(const json& before, const json& after) {
    // Stops here on a difference in size, because the loop reads both lists by the same index. It
    // also relies on the dumps listing the buildings in the same order.
    ASSERT_EQ(before["buildings"].size(), after["buildings"].size());
    for (size_t i = 0; i < after["buildings"].size(); ++i) {
        const json& b = after["buildings"][i];
        EXPECT_FALSE(b["IsDead"].get<bool>()) << b["path"];
        EXPECT_EQ(b["health"], before["buildings"][i]["health"]) << b["path"];
    }
}

TEST(BattleScenarioTest, TwoTurretsBeatTheWaveAndTheFarmComesThroughWhole) {
    const std::string dir = FreshDir("battle-turrets");
    PackBattleFarm(dir, true, 4700);
    const std::string script = "frames 2\n"
                               "dump " + dir + "/before.json\n"
                               "wait 4.6\n"
                               "dump " + dir + "/last-second.json\n"
                               "wait 0.4\n"
                               "dump " + dir + "/started.json\n"
                               "wait 25\n"
                               "dump " + dir + "/fighting.json\n"
                               "wait 60\n"
                               "dump " + dir + "/card.json\n"
                               "tap 640 360\n"
                               "wait 1\n";
    RunResult r;
    const json end = PlayScript(dir, script, kAtNine, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(end["errors"], json::array());
    const json before = Dump(dir + "/before.json");
    EXPECT_EQ(before["battle"]["BattleInProgress"], false);
    for (const auto& b : before["buildings"]) {
        EXPECT_GT(b["health"].get<double>(), 0) << b["path"];
        EXPECT_EQ(b["IsDead"], false);
    }

    // In the countdown's last second the wave is being made ready, but nothing of it shows yet.
    const json lastSecond = Dump(dir + "/last-second.json");
    EXPECT_EQ(lastSecond["battle"]["BattleInProgress"], false);
    EXPECT_EQ(lastSecond["battle"]["enemies"], 0);
    for (const auto& o : lastSecond["objects"])
        EXPECT_EQ(o["name"].get<std::string>().find("Slime"), std::string::npos) << o["path"];

    // The battle starts with the banner, the wave of level 11, and the interface in battle mode.
    const json started = Dump(dir + "/started.json");
    EXPECT_EQ(started["player"]["Level"], 11);
    EXPECT_EQ(started["battle"]["BattleInProgress"], true);
    EXPECT_EQ(started["battle"]["enemies"], 21);
    EXPECT_LE(started["battle"]["TimeTillBattle"].get<double>(), 0);
    EXPECT_TRUE(HasPanel(started, "BattleStartedText(Clone)")) << started["panels"];
    EXPECT_FALSE(ObjectActive(started, "Canvas/BuildButton"));
    EXPECT_FALSE(ObjectActive(started, "Canvas/EditModeToggle"));

    // Shots bring the slimes down well before the time runs out, and the battle ends.
    const json fighting = Dump(dir + "/fighting.json");
    EXPECT_LT(fighting["battle"]["enemies"].get<int>(), 21);
    // Heard: the horn at the start, then the turrets and the slimes they bring down.
    const auto heard = [](const json& dump, const char* sound) {
        const auto& played = dump["audio"]["played"];
        return std::find(played.begin(), played.end(), sound) != played.end();
    };
    EXPECT_TRUE(heard(started, "battle"));
    for (const char* sound : {"shot", "slimehit", "slimedeath"}) EXPECT_TRUE(heard(fighting, sound)) << sound;
    EXPECT_EQ(end["battle"]["BattleInProgress"], false);
    EXPECT_EQ(end["battle"]["enemies"], 0);
    EXPECT_GT(end["battle"]["timeLeft"].get<double>(), 0) << "the battle only ended when its time ran out";
    ExpectAllRevived(before, end);
    EXPECT_TRUE(ObjectActive(end, "Canvas/BuildButton"));
    // The result card comes first; the interstitial only once it is closed.
    const json card = Dump(dir + "/card.json");
    EXPECT_TRUE(HasPanel(card, "BattleResultPanel(Clone)")) << card["panels"];
    EXPECT_EQ(card["ads"]["interstitialShown"], 0);
    EXPECT_FALSE(HasPanel(end, "BattleResultPanel(Clone)")) << end["panels"];
    EXPECT_EQ(end["ads"]["interstitialShown"], 1);

    // The countdown started again at the end: the save at leaving holds 43200 less the time since.
    const double sinceEnd = 43200 - end["battle"]["TimeTillBattle"].get<double>();
    EXPECT_GT(sinceEnd, 0);
    EXPECT_LT(sinceEnd, 90);
    const json save = DumpSave(dir);
    ASSERT_TRUE(save.is_object());
    EXPECT_NEAR(save["TimeTillBattle"].get<double>(), end["battle"]["TimeTillBattle"].get<double>(), 0.05);
}

TEST(BattleScenarioTest, WithoutTurretsTheWaveFlattensTheFarmWhichComesBackAtTheEnd) {
    const std::string dir = FreshDir("battle-no-turrets");
    PackBattleFarm(dir, false, 0);
    // Five seconds bring the battle on and 26 looks of 5 seconds cover 130 more, which outlasts
    // its 120; the final state is therefore taken after it.
    std::string script = "frames 2\n"
                         "dump " + dir + "/before.json\n"
                         "wait 5\n";
    // A look every five seconds through the battle.
    for (int i = 0; i < 26; ++i) script += "wait 5\ndump " + dir + "/at" + std::to_string(i) + ".json\n";
    RunResult r;
    const json end = PlayScript(dir, script, kAtNine, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(end["errors"], json::array());
    const json before = Dump(dir + "/before.json");
    int mostDead = 0, enemiesWhenMostDead = 0;
    for (int i = 0; i < 26; ++i) {
        const json at = Dump(dir + "/at" + std::to_string(i) + ".json");
        // Once the battle is over the slimes are gone and the buildings restored, so those looks
        // would fail the checks below.
        if (!at["battle"]["BattleInProgress"].get<bool>()) continue;
        EXPECT_EQ(at["battle"]["enemies"], 6);  // nothing shoots back
        // Strictly greater, so the first look with the highest count is kept; if nothing falls,
        // both values stay 0 and the checks after the loop fail.
        if (DeadBuildings(at) > mostDead) {
            mostDead = DeadBuildings(at);
            enemiesWhenMostDead = at["battle"]["enemies"];
            for (const auto& b : at["buildings"])
                if (b["IsDead"].get<bool>()) EXPECT_LE(b["health"].get<double>(), 0) << b["path"];
        }
    }
    EXPECT_GE(mostDead, 2) << "the wave should destroy buildings";
    EXPECT_EQ(enemiesWhenMostDead, 6);
    EXPECT_EQ(end["battle"]["BattleInProgress"], false);
    EXPECT_EQ(end["battle"]["enemies"], 0);
    ExpectAllRevived(before, end);
}

// A countdown too long for the panel to show is reported, but once, not at every frame.
TEST(BattleScenarioTest, ACountdownThatCannotBeShownIsLoggedOnce) {
    const std::string dir = FreshDir("battle-endless-countdown");
    json farm = scenario::RipeCornBedFarm(0);
    farm["TimeTillBattle"] = 3e38;
    scenario::PackSave(dir, farm);
    RunResult r;
    const json dump = PlayScript(dir, "frames 30\n", {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto& errors = dump["errors"];
    EXPECT_LE(std::count(errors.begin(), errors.end(), "Duration of 3e+38 seconds cannot be shown"), 1) << errors;
}

}  // namespace
