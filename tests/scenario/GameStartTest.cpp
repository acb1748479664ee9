/*
 * Starts the game on different save folders and checks what it makes of each: no save, one lacking
 * the main house, one with too many productions on a bed, unreadable ones, and one left an hour
 * ago. SaveTree's 777 coins differ from the 1150 of a fresh farm, so the dump tells whether a save
 * was loaded or replaced. The start time is fixed by kAtTen, which lets the tests expect exact
 * timestamps and file names.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::DumpSave;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

// One hour after the default TimeSaved in SaveTree, so a farm packed with that default is loaded
// with 3600 s of time away.
const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00"};

// Collects every match, so a test can assert that there is exactly one and notice a duplicate; no
// match gives an empty array.
json BuildingsOfType(const json& dump, const std::string& type) {
    json out = json::array();
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == type) out.push_back(b);
    return out;
}

// Packs a save file for a data folder from the JSON record tree.
void PackSave(const std::string& dir, const json& tree) {
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    const auto r = scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

json Record(const std::string& id, int type, json position, json states) {
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", position}, {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
              {"Level", 0}}},
            {"ProducibleStates", states}};
}

json SaveTree(json records, const std::string& timeSaved = "2026-01-01T09:00:00.0000000") {
    return {{"ObjectOnGridSaveData", records},
            {"PlayerProgress", {{"XPAmount", 12}, {"CoinsAmount", 777}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array({{{"Key", "Corn"}, {"Value", 4}}})}}},
            {"TimeTillBattle", 43200.0},
            {"TimeSaved", timeSaved}};
}

json Pos(float x, float z) { return {{"x", x}, {"y", 0}, {"z", z}}; }

TEST(GameStartTest, FirstStartGivesAFreshFarm) {
    const std::string dir = FreshDir("start-first");
    RunResult r;
    const json dump = PlayScript(dir, "frames 5\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["errors"], json::array());
    EXPECT_EQ(dump["game"]["GameDataLoaded"], true);
    EXPECT_EQ(dump["game"]["toPlace"], "10");
    EXPECT_EQ(dump["player"]["CoinsAmount"], 1150);
    EXPECT_EQ(dump["player"]["XPAmount"], 0);
    EXPECT_EQ(dump["player"]["Level"], 1);
    ASSERT_EQ(BuildingsOfType(dump, "MainHouse").size(), 1u);
    EXPECT_EQ(dump["grid"]["counts"]["MainHouse"], 1);
    // Leaving saved the farm.
    const json save = DumpSave(dir);
    ASSERT_TRUE(save.is_object());
    ASSERT_EQ(save["ObjectOnGridSaveData"].size(), 1u);
    EXPECT_EQ(save["ObjectOnGridSaveData"][0]["Draggable"]["Type"], 0);
    EXPECT_EQ(save["PlayerProgress"]["CoinsAmount"], 1150);
    // Five frames of a sixtieth of a second: 5 / 60 = 0.0833333 s past the start time. The game's
    // clock advances with the frames played, not with the time the test takes.
    EXPECT_EQ(save["TimeSaved"], "2026-01-01T10:00:00.0833333");
}

TEST(GameStartTest, ASaveWithoutMainHouseGetsOneAndKeepsTheRest) {
    const std::string dir = FreshDir("start-nohouse");
    PackSave(dir, SaveTree(json::array({Record("7c9e6679-7425-40de-944b-e07fc1f90ae7", 1, Pos(4, 4), json::array())})));
    RunResult r;
    const json dump = PlayScript(dir, "frames 3\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["player"]["CoinsAmount"], 777);
    EXPECT_EQ(dump["inventory"]["Corn"], 4);
    EXPECT_EQ(BuildingsOfType(dump, "MainHouse").size(), 1u);
    ASSERT_EQ(BuildingsOfType(dump, "Bed").size(), 1u);
    // The same id shows that the bed was loaded from the save and not created anew along with the
    // missing house.
    EXPECT_EQ(BuildingsOfType(dump, "Bed")[0]["Draggable"]["Id"], "7c9e6679-7425-40de-944b-e07fc1f90ae7");
}

TEST(GameStartTest, BedWithTwoRecordsKeepsTheFirstAndTheFileAside) {
    const std::string dir = FreshDir("start-twobedstates");
    const json state = {{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"}, {"Type", 0}, {"TotalTime", 1.0},
                        {"IsReady", false}, {"IsWaiting", false}};
    // The copy needs an id and a type of its own, so that the messages below can tell which of the
    // two productions was dropped.
    json second = state;
    second["Id"] = "2c5f39cb-3fb2-42e3-994f-1127e4ddb538";
    second["Type"] = 3;
    PackSave(dir, SaveTree(json::array({Record("7c9e6679-7425-40de-944b-e07fc1f90ae7", 1, Pos(4, 4),
                                               json::array({state, second}))})));
    // Read before the run, because the game saves over this path when it leaves; the copy set
    // aside is compared with these bytes at the end.
    const std::string before = scenario::ReadFile(scenario::SavePath(dir));
    RunResult r;
    const json dump = PlayScript(dir, "frames 3\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["game"]["GameDataLoaded"], true);
    // The suffix is the start time with its colons turned into hyphens, which is predictable
    // because the run is given that time.
    const std::string aside = scenario::SavePath(dir) + ".repaired-2026-01-01T10-00-00";
    // Comparing the whole array also fixes the order of the messages and rules out further ones.
    EXPECT_EQ(dump["errors"],
              json::array({"Too many producible states for bed controller ==>> Carrot",
                           "Bed 7c9e6679-7425-40de-944b-e07fc1f90ae7 already holds Corn; its production "
                           "2c5f39cb-3fb2-42e3-994f-1127e4ddb538 (Carrot) is dropped",
                           "The save file was repaired; the file as it was is kept as " + aside}));
    EXPECT_EQ(BuildingsOfType(dump, "MainHouse").size(), 1u);
    const json beds = BuildingsOfType(dump, "Bed");
    ASSERT_EQ(beds.size(), 1u);
    ASSERT_EQ(beds[0]["states"].size(), 1u);
    EXPECT_EQ(beds[0]["states"][0]["Type"], "Corn");
    EXPECT_EQ(scenario::ReadFile(aside), before);
}

TEST(GameStartTest, ZeroLengthOrCorruptSaveStartsFresh) {
    for (const std::string& content : {std::string(), std::string("\xA3garbage\x01\x02", 10)}) {
        // The same folder is emptied on each pass, otherwise the second would find the good save
        // that the first run left behind.
        const std::string dir = FreshDir("start-corrupt");
        std::filesystem::create_directories(dir + "/saves");
        scenario::WriteFile(scenario::SavePath(dir), content);
        RunResult r;
        const json dump = PlayScript(dir, "frames 2\n", kAtTen, &r);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(dump["player"]["CoinsAmount"], 1150);
        EXPECT_EQ(BuildingsOfType(dump, "MainHouse").size(), 1u);
        // DumpSave answers null for a file the save tool cannot read, so this also shows that the
        // bad file gave way to a readable one.
        EXPECT_EQ(DumpSave(dir)["PlayerProgress"]["CoinsAmount"], 1150);  // replaced by the next save
    }
}

TEST(GameStartTest, TimeAwayIsCreditedAndAClockSetBackTakesItOff) {
    const std::string dir = FreshDir("start-offline");
    // No buildings are needed: the battle timer alone shows how much time was credited.
    PackSave(dir, SaveTree(json::array(), "2026-01-01T09:00:00.0000000"));
    RunResult r;
    // One hour away, then the clock is set back by 100 s before a pause/resume.
    const json dump = PlayScript(dir, "frames 1\npause\nclock -100\nresume\nframes 2\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // A clock that went backwards is taken into account without being reported as an error.
    EXPECT_EQ(dump["errors"], json::array());
    // The hour away leaves 43200 - 3600 = 39600 s, and the 100 s set back return to the timer,
    // giving 39700. The tolerance of 0.2 covers the three frames played, about 0.05 s.
    const json save = DumpSave(dir);
    // First load: 43200 - 3600. The pause saved that; the resume reloaded from it with -100 s.
    EXPECT_NEAR(save["TimeTillBattle"].get<double>(), 43200 - 3600 + 100, 0.2);
}

}  // namespace
