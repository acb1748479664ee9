// What a player's farm must survive: restarts with a fixed seed, records a building cannot run,
// and save files the game cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::DumpSave;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00", "--seed", "1"};

void PackSave(const std::string& dir, const json& tree) {
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    const auto r = scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

json Building(const std::string& id, int type, float x, float z, json states) {
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", states}};
}

json State(const std::string& id, int type, float totalTime) {
    return {{"Id", id}, {"Type", type}, {"TotalTime", totalTime}, {"IsReady", false}, {"IsWaiting", false}};
}

json Farm(json buildings, const std::string& timeSaved) {
    return {{"ObjectOnGridSaveData", buildings},
            {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
            {"TimeTillBattle", 43200.0},
            {"TimeSaved", timeSaved}};
}

std::vector<std::string> SavedIds(const json& save) {
    std::vector<std::string> ids;
    for (const auto& record : save["ObjectOnGridSaveData"]) {
        ids.push_back(record["Draggable"]["Id"]);
        for (const auto& state : record["ProducibleStates"])
            if (state.is_object()) ids.push_back(state["Id"]);
    }
    return ids;
}

// Pans the view by `panX` pixels to free ground, opens the builder and buys the named card.
std::string BuyScript(const std::string& card, int panX) {
    return "frames 3\n"
           "drag 900 500 " + std::to_string(900 - panX) + " 250 0.5\n"
           "wait 2\n"
           "tap-object Canvas/BuildButton\n"
           "frames 2\n"
           "tap-object \"" + card + "\"\n"
           "frames 2\n"
           "tap-object Canvas/ConfirmButton\n"
           "frames 2\n";
}

TEST(SaveSafetyScenarioTest, RunsWithTheSameSeedNeverRepeatAnId) {
    const std::string dir = FreshDir("safety-ids");
    RunResult r;
    // The tree's production draws an Id in the first run that the second run, which loads it
    // instead, would draw again for the next building if Ids followed the seed.
    PlayScript(dir, BuyScript("Apple Tree", 300), kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(SavedIds(DumpSave(dir)).size(), 3u);  // house, tree, fruit
    PlayScript(dir, BuyScript("Bed", 500), kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    const std::vector<std::string> ids = SavedIds(DumpSave(dir));
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << json(ids);
}

TEST(SaveSafetyScenarioTest, TheLoadingFrameIsCreditedOnce) {
    const std::string dir = FreshDir("safety-first-frame");
    // Saved at 10:00:00 with the crop 10 s in; the clock now reads 100 s earlier.
    PackSave(dir, Farm(json::array({Building("7c9e6679-7425-40de-944b-e07fc1f90ae7", 1, 5, 5,
                                             json::array({State("1b4e28ba-2fa1-41d2-883f-0016d3cca427", 0, 10)}))}),
                       "2026-01-01T10:00:00.0000000"));
    RunResult r;
    const json dump = PlayScript(dir, "frames 1\n", {"--now", "2026-01-01T09:58:20"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    constexpr double kDt = 1.0 / 60;
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == "Bed") EXPECT_NEAR(b["states"][0]["TotalTime"].get<double>(), 10 - 100 + kDt, 1e-3);
    // The countdown, as the pause at the run's end saved it.
    EXPECT_NEAR(DumpSave(dir)["TimeTillBattle"].get<double>(), 43200 + 100 - kDt, 1e-3);
}

TEST(SaveSafetyScenarioTest, RecordsABuildingCannotRunAreKeptAsTheyWere) {
    const std::string dir = FreshDir("safety-inert");
    // A bed given an apple, and a main house given a record although it makes nothing.
    const json apple = State("1b4e28ba-2fa1-41d2-883f-0016d3cca427", 6, 5);
    const json held = State("2c5f39cb-3fb2-42e3-994f-1127e4ddb538", 0, 7);
    PackSave(dir, Farm(json::array({Building("7c9e6679-7425-40de-944b-e07fc1f90ae7", 1, 5, 5, json::array({apple})),
                                    Building("8d0f7780-8536-41ef-a55c-f18e02a01bf8", 0, -3, -3, json::array({held}))}),
                       "2026-01-01T09:00:00.0000000"));
    RunResult r;
    const json dump = PlayScript(dir, "frames 30\n", {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The house was saved off the grid; it is put back on it.
    EXPECT_EQ(dump["errors"],
              json::array({"Saved building 8d0f7780-8536-41ef-a55c-f18e02a01bf8 (MainHouse) could not stand where its "
                           "record said; it is moved to (2, 2)",
                           "The save file was repaired; the file as it was is kept as " + scenario::SavePath(dir) +
                               ".repaired-2026-01-01T10-00-00",
                           "Unsupported producible type - Apple"}));
    EXPECT_EQ(dump["game"]["GameDataLoaded"], true);

    const json save = DumpSave(dir);
    ASSERT_EQ(save["ObjectOnGridSaveData"].size(), 2u);
    EXPECT_EQ(save["ObjectOnGridSaveData"][0]["ProducibleStates"], json::array({apple}));  // not ready, not credited
    EXPECT_EQ(save["ObjectOnGridSaveData"][1]["ProducibleStates"], json::array({held}));
}

TEST(SaveSafetyScenarioTest, BuildingsSavedAgainstTheGridsEdgeLoadWhereTheyWere) {
    const std::string dir = FreshDir("safety-edge");
    // Side by side, the first in the last two columns of the 30-cell grid.
    PackSave(dir, Farm(json::array({Building("7c9e6679-7425-40de-944b-e07fc1f90ae7", 1, 29, 5, json::array()),
                                    Building("8d0f7780-8536-41ef-a55c-f18e02a01bf8", 1, 27, 5, json::array())}),
                       "2026-01-01T09:00:00.0000000"));
    RunResult r;
    const json dump = PlayScript(dir, "frames 3\n", {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["errors"], json::array());
    EXPECT_EQ(dump["game"]["GameDataLoaded"], true);
    const json save = DumpSave(dir);
    ASSERT_EQ(save["ObjectOnGridSaveData"].size(), 3u);  // and the main house
    EXPECT_EQ(save["ObjectOnGridSaveData"][0]["Draggable"]["Position"]["x"], 29.0);
    EXPECT_EQ(save["ObjectOnGridSaveData"][1]["Draggable"]["Position"]["x"], 27.0);
}

TEST(SaveSafetyScenarioTest, AnUnreadableSaveStartsAFreshFarmAndIsKeptAside) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Nested indefinite-length text chunks used to crash the game at every start.
    const std::string nested = std::string("\xD9\xD9\xF7", 3) + std::string(200'000, '\x7F');
    const std::vector<Case> cases = {{"nested string chunks", nested},
                                     {"a member this version does not know",
                                      std::string("\xD9\xD9\xF7\xA1\x67NewPart\x01", 12)}};
    for (const Case& c : cases) {
        const std::string dir = FreshDir("safety-unreadable");
        std::filesystem::create_directories(dir + "/saves");
        scenario::WriteFile(scenario::SavePath(dir), c.bytes);
        RunResult r;
        const json dump = PlayScript(dir, "frames 2\n", {"--now", "2026-01-01T10:00:00"}, &r);
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.stderrText;
        EXPECT_EQ(dump["player"]["CoinsAmount"], 1150) << c.what;
        EXPECT_EQ(DumpSave(dir)["PlayerProgress"]["CoinsAmount"], 1150) << c.what;

        const std::string aside = scenario::SavePath(dir) + ".unreadable-2026-01-01T10-00-00";
        ASSERT_TRUE(std::filesystem::exists(aside)) << c.what;
        EXPECT_EQ(scenario::ReadFile(aside), c.bytes) << c.what;
        // One line of the log says where the farm went.
        ASSERT_EQ(dump["errors"].size(), 1u) << c.what;
        const std::string line = dump["errors"][0];
        EXPECT_TRUE(line.starts_with("The save file could not be read (")) << line;
        EXPECT_TRUE(line.ends_with("; it is kept as " + aside)) << line;
    }
}

}  // namespace
