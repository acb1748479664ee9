/*
 * Plays short scripts in the game and checks the audio part of the closing dump: which sounds were
 * played and whether sound is muted. The runs of a test share one directory, so a later run starts
 * from what the earlier one left there and their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00"};

// Finds the sound anywhere in the list, so a harvest heard after the music still counts.
bool Played(const json& dump, const std::string& sound) {
    const auto& played = dump["audio"]["played"];
    return std::find(played.begin(), played.end(), sound) != played.end();
}

TEST(SoundScenarioTest, AHarvestIsHeardAndTheTuneStartsWithTheFarm) {
    const std::string dir = FreshDir("sound-harvest");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(0));

    RunResult r;
    const json before = PlayScript(dir, "frames 3\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(before["audio"]["muted"], false);
    // The whole list is compared, so a harvest sound before the bed is tapped fails here.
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

    // Without a tap in this run, the muted state can only come from the run before.
    dump = PlayScript(dir, "frames 3\n", kAtTen, &r);
    EXPECT_EQ(dump["audio"]["muted"], true);
    dump = PlayScript(dir, "frames 3\ntap-object Canvas/MuteToggle\nframes 2\n", kAtTen, &r);
    EXPECT_EQ(dump["audio"]["muted"], false);
    dump = PlayScript(dir, "frames 3\n", kAtTen, &r);
    EXPECT_EQ(dump["audio"]["muted"], false);
}

}  // namespace
