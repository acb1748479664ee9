#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

bool HasPanel(const json& dump, const std::string& name) {
    const auto& panels = dump["panels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

// One XP short of level 2, with a ripe bed whose corn brings it.
void PackAlmostLevelTwo(const std::string& dir) {
    const json bed = {{"Draggable",
                       {{"Id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}, {"Type", 1},
                        {"Position", {{"x", 12}, {"y", 0}, {"z", 12}}},
                        {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                      {"ProducibleStates", json::array({{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"},
                                                         {"Type", 0}, {"TotalTime", 500.0},
                                                         {"IsReady", true}, {"IsWaiting", false}}})}};
    const json tree = {{"ObjectOnGridSaveData", json::array({bed})},
                       {"PlayerProgress", {{"XPAmount", 99}, {"CoinsAmount", 1000}}},
                       {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                       {"TimeTillBattle", 43200.0},
                       {"TimeSaved", "2026-01-01T09:59:00.0000000"}};
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    ASSERT_EQ(scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)}).exitCode, 0);
}

TEST(LevelUpScenarioTest, TheCelebrationComesFirstAndTheAdvertisementOnlyAfterItIsClosed) {
    const std::string dir = FreshDir("levelup");
    PackAlmostLevelTwo(dir);
    const std::string shown = dir + "/shown.json";
    RunResult r;
    // The closing tap lands where the bed is: it must not reach the farm.
    const json after = PlayScript(dir,
                                  "frames 3\ntap-object GridManager/Bed\nframes 3\ndump " + shown +
                                      "\ntap-object GridManager/Bed\nframes 3\n",
                                  {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json during = json::parse(scenario::ReadFile(shown));
    EXPECT_EQ(during["player"]["Level"], 2);
    EXPECT_TRUE(HasPanel(during, "LevelUpPanel(Clone)")) << during["panels"];
    EXPECT_EQ(during["panels"].back(), "LevelUpPanel(Clone)") << "in front of everything";
    EXPECT_EQ(during["ads"]["interstitialShown"], 0);
    bool listed = false;
    for (const auto& o : during["objects"])
        if (o["path"] == "Canvas/LevelUpPanel(Clone)/Card/UnlocksText") listed = o["text"] == "Bed +1";
    EXPECT_TRUE(listed) << "level 2 allows one more bed";

    EXPECT_FALSE(HasPanel(after, "LevelUpPanel(Clone)"));
    EXPECT_EQ(after["ads"]["interstitialShown"], 1);
    EXPECT_FALSE(HasPanel(after, "PlantingPanel(Clone)")) << "the closing tap reached the bed";
}

}  // namespace
