#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00"};

bool Played(const json& dump, const std::string& sound) {
    const auto& played = dump["audio"]["played"];
    return std::find(played.begin(), played.end(), sound) != played.end();
}

TEST(SoundScenarioTest, AHarvestIsHeardAndTheTuneStartsWithTheFarm) {
    const std::string dir = FreshDir("sound-harvest");
    const json bed = {{"Draggable",
                       {{"Id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}, {"Type", 1},
                        {"Position", {{"x", 12}, {"y", 0}, {"z", 12}}},
                        {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                      {"ProducibleStates", json::array({{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"},
                                                         {"Type", 0}, {"TotalTime", 500.0},
                                                         {"IsReady", true}, {"IsWaiting", false}}})}};
    const json tree = {{"ObjectOnGridSaveData", json::array({bed})},
                       {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
                       {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                       {"TimeTillBattle", 43200.0},
                       {"TimeSaved", "2026-01-01T09:59:00.0000000"}};
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    ASSERT_EQ(scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)}).exitCode, 0);

    RunResult r;
    const json before = PlayScript(dir, "frames 3\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(before["audio"]["muted"], false);
    EXPECT_EQ(before["audio"]["played"], json::array({"music"}));

    const json after = PlayScript(dir, "frames 3\ntap-object GridManager/Bed\nframes 3\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(after["inventory"]["Corn"], 2) << "the corn was not collected";
    EXPECT_TRUE(Played(after, "harvest")) << after["audio"];
}

TEST(SoundScenarioTest, MutingIsRememberedAcrossRestartsOutsideTheSave) {
    const std::string dir = FreshDir("sound-mute");
    RunResult r;
    json dump = PlayScript(dir, "frames 3\ntap-object Canvas/MuteToggle\nframes 2\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["audio"]["muted"], true);
    const json save = scenario::DumpSave(dir);
    EXPECT_FALSE(save.contains("muted")) << "the save file's format stays as it is";

    dump = PlayScript(dir, "frames 3\n", kAtTen, &r);
    EXPECT_EQ(dump["audio"]["muted"], true);
    dump = PlayScript(dir, "frames 3\ntap-object Canvas/MuteToggle\nframes 2\n", kAtTen, &r);
    EXPECT_EQ(dump["audio"]["muted"], false);
    dump = PlayScript(dir, "frames 3\n", kAtTen, &r);
    EXPECT_EQ(dump["audio"]["muted"], false);
}

}  // namespace
