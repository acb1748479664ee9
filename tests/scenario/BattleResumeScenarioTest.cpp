// A battle left mid-fight (quit, the background, a kill) is the same battle when the player comes
// back: the slimes still alive, the time it had left less the time away, the buildings it
// destroyed, and the house's share of the storage taken at most once. One that ran out while the
// player was away is settled, not fought again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::DumpSave;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const char* kHouseId = "00000000-0000-4000-8000-000000000001";

json Record(int n, int type, float x, float z) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", nullptr}};
}

// A level-1 farm saved at 09:00, five seconds before its battle: the house, two beds, 100 corn.
json BattleFarm() {
    return {{"ObjectOnGridSaveData", json::array({Record(1, 0, 15, 15), Record(2, 1, 9, 9), Record(3, 1, 21, 21)})},
            {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array({{{"Key", "Corn"}, {"Value", 100}}})}}},
            {"TimeTillBattle", 5.0},
            {"TimeSaved", "2026-01-01T09:00:00.0000000"}};
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

std::set<std::string> DeadIds(const json& dump) {
    std::set<std::string> ids;
    for (const auto& b : dump["buildings"])
        if (b["IsDead"].get<bool>()) ids.insert(b["Draggable"]["Id"].get<std::string>());
    return ids;
}

int Corn(const json& dump) { return dump["inventory"]["Corn"]; }

// The first run: the battle starts 5 s in, and the player leaves 30 s into it.
json LeaveThirtySecondsIn(const std::string& dir, const std::string& leaving, RunResult& r) {
    scenario::PackSave(dir, BattleFarm());
    return PlayScript(dir, "wait 35\ndump " + dir + "/left.json\n" + leaving, {"--now", "2026-01-01T09:00:00", "--seed", "7"},
                      &r);
}

// Quit and started again 10 s later, or sent to the background for 10 s: the same battle goes on.
TEST(BattleResumeScenarioTest, ABattleLeftMidFightGoesOnWhereItWasWhenThePlayerComesBack) {
    struct Case {
        const char* name;
        bool restart;  // quit and start again; otherwise the background and back
    };
    for (const Case& c : {Case{"quit", true}, Case{"background", false}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = FreshDir(std::string("battle-resume-") + c.name);
        RunResult r;
        const std::string away = "pause\nclock 10\nresume\nframes 1\ndump " + dir + "/back.json\nwait 100\n";
        const json firstEnd = LeaveThirtySecondsIn(dir, c.restart ? "quit\n" : away, r);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const json left = Dump(dir + "/left.json");
        ASSERT_EQ(left["battle"]["BattleInProgress"], true);
        const double timeLeft = left["battle"]["timeLeft"];
        EXPECT_NEAR(timeLeft, 90, 0.1);

        json end;
        if (c.restart) {
            // The save holds the battle as it was left.
            const json save = DumpSave(dir);
            ASSERT_TRUE(save.contains("Battle")) << save;
            EXPECT_NEAR(save["Battle"]["TimeLeft"].get<double>(), timeLeft, 0.05);
            EXPECT_EQ(save["Battle"]["Slimes"].size(), left["battle"]["enemies"].get<size_t>());
            EXPECT_EQ(save["Battle"]["WaveSize"], 6);
            end = PlayScript(dir, "frames 1\ndump " + dir + "/back.json\nwait 100\n",
                             {"--now", "2026-01-01T09:00:45", "--seed", "8"}, &r);
            ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        } else {
            end = firstEnd;
        }
        const json back = Dump(dir + "/back.json");
        EXPECT_EQ(back["battle"]["BattleInProgress"], true);
        EXPECT_EQ(back["battle"]["enemies"], left["battle"]["enemies"]) << "the same slimes, no fresh wave";
        EXPECT_NEAR(back["battle"]["timeLeft"].get<double>(), timeLeft - 10, 0.1) << "the time away counts";
        EXPECT_EQ(DeadIds(back), DeadIds(left)) << "what fell stays fallen, nothing else";
        EXPECT_EQ(Corn(back), Corn(left)) << "the house's share is not taken again";
        EXPECT_FALSE(back["game"]["IsInEditMode"].get<bool>());

        // The battle ends in its own time; whatever the house paid, it paid once.
        EXPECT_EQ(end["battle"]["BattleInProgress"], false);
        EXPECT_TRUE(Corn(end) == 100 || Corn(end) == 80) << Corn(end);
        if (DeadIds(left).count(kHouseId)) EXPECT_EQ(Corn(end), 80);
        for (const auto& b : end["buildings"]) EXPECT_FALSE(b["IsDead"].get<bool>()) << b["path"];
        EXPECT_EQ(end["errors"], json::array());
    }
}

// Away for five minutes, past the 90 s the battle had left: it is over. The farm the save holds
// comes back whole, pays nothing more, and the countdown runs from the battle's end.
TEST(BattleResumeScenarioTest, ABattleThatRanOutWhileThePlayerWasAwayIsSettledOnce) {
    const std::string dir = FreshDir("battle-settled");
    RunResult r;
    LeaveThirtySecondsIn(dir, "quit\n", r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json left = Dump(dir + "/left.json");
    ASSERT_EQ(left["battle"]["BattleInProgress"], true);

    const json back = PlayScript(dir, "frames 1\n", {"--now", "2026-01-01T09:05:35", "--seed", "8"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(back["battle"]["BattleInProgress"], false);
    EXPECT_EQ(back["battle"]["enemies"], 0);
    // Ended 90 s after it was left, 210 s before the return.
    EXPECT_NEAR(back["battle"]["TimeTillBattle"].get<double>(), 43200 - 210, 0.5);
    for (const auto& b : back["buildings"]) EXPECT_FALSE(b["IsDead"].get<bool>()) << b["path"];
    EXPECT_EQ(Corn(back), Corn(left));
    EXPECT_EQ(back["ads"]["interstitialShown"], 0) << "no advertisement for a battle nobody watched";
    EXPECT_EQ(back["errors"], json::array());
    // Settled once: the save written on leaving holds no battle any more.
    const json save = DumpSave(dir);
    EXPECT_FALSE(save.contains("Battle")) << save;
    EXPECT_GT(save["TimeTillBattle"].get<double>(), 40000);
}

// A save whose battle had already destroyed the house and taken its share: loaded, the house is
// down again without paying twice, and it stays so until the battle's end revives it.
TEST(BattleResumeScenarioTest, AHouseThatPaidItsShareBeforeTheSaveNeverPaysAgainInThatBattle) {
    const std::string dir = FreshDir("battle-share-once");
    json farm = BattleFarm();
    farm["TimeTillBattle"] = -30.0;
    farm["Inventory"]["InventoryItemsSaveData"][0]["Value"] = 80;
    json slimes = json::array();
    for (int i = 0; i < 4; ++i)
        slimes.push_back({{"Kind", "Slime"}, {"Position", {{"x", 14.0 + i}, {"y", 0.5}, {"z", 12.0}}}, {"Health", 30.0}});
    farm["Battle"] = {{"TimeLeft", 20.0},
                      {"WaveSize", 6},
                      {"HouseShareTaken", true},
                      {"Slimes", slimes},
                      {"Stations", json::array({{{"Id", kHouseId}, {"Health", -4.0}}})}};
    scenario::PackSave(dir, farm);
    RunResult r;
    const json end = PlayScript(dir, "frames 2\ndump " + dir + "/back.json\nwait 25\n",
                                {"--now", "2026-01-01T09:00:00", "--seed", "3"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json back = Dump(dir + "/back.json");
    EXPECT_EQ(back["battle"]["BattleInProgress"], true);
    EXPECT_EQ(back["battle"]["enemies"], 4);
    EXPECT_NEAR(back["battle"]["timeLeft"].get<double>(), 20, 0.1);
    EXPECT_EQ(DeadIds(back), std::set<std::string>{kHouseId});
    for (const auto& b : back["buildings"])
        if (b["Draggable"]["Id"] == kHouseId) EXPECT_LE(b["health"].get<double>(), 0);
    EXPECT_EQ(Corn(back), 80);

    EXPECT_EQ(end["battle"]["BattleInProgress"], false);
    EXPECT_EQ(Corn(end), 80);
    for (const auto& b : end["buildings"]) EXPECT_FALSE(b["IsDead"].get<bool>()) << b["path"];
    EXPECT_EQ(end["errors"], json::array());
}

}  // namespace
