// What the game does to its data folder beyond the farm: it writes only its own files, and only
// one game at a time writes there.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"
#include "scenario/RunningGame.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::RunResult;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00", "--seed", "1"};
const char* kHarvest = "tap-object GridManager/Bed\nframes 3\n";

// Gives -1 for an item the save has no entry for, so that a missing item differs from one saved
// with a count of 0. The save is const, where operator[] must not be given an absent key, so
// callers first assert that it is not null.
int SavedCount(const json& save, const std::string& item) {
    for (const json& entry : save["Inventory"]["InventoryItemsSaveData"])
        if (entry["Key"] == item) return entry["Value"];
    return -1;
}

// Takes the arguments by value and appends the fixed clock and seed to that copy, for games
// started without PlayScript.
std::vector<std::string> With(std::vector<std::string> args) {
    args.insert(args.end(), kAtTen.begin(), kAtTen.end());
    return args;
}

// Both links lead to one file with known text, so a write that followed either of them would show
// as a change in that text.
TEST(DataFolderScenarioTest, LinksAtTheTemporaryNamesAreNotWrittenThroughAndLeftTemporariesGo) {
    const std::string dir = FreshDir("data-folder-links");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(0));
    const std::string victim = dir + "/elsewhere/victim.txt";
    fs::create_directories(dir + "/elsewhere");
    scenario::WriteFile(victim, "not the game's");
    // The names the writes once went through, and what a run killed mid-write leaves.
    for (const char* name : {"saves/oatvaleSave.oatvale.tmp", "notifications.json.tmp"})
        fs::create_symlink(victim, dir + "/" + name);
    const std::vector<std::string> leftOvers{dir + "/saves/oatvaleSave.oatvale.tmp-0k3x9q2z",
                                             dir + "/notifications.json.tmp-7w1m5r8d"};
    for (const std::string& path : leftOvers) scenario::WriteFile(path, "half a write");

    RunResult r;
    const json dump = scenario::PlayScript(dir, std::string("frames 3\n") + kHarvest, kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(dump["inventory"]["Corn"], 2);

    EXPECT_EQ(scenario::ReadFile(victim), "not the game's");
    // symlink_status looks at the name itself. A plain is_regular_file on the path would follow a
    // link to the victim and pass.
    for (const char* name : {"saves/oatvaleSave.oatvale", "notifications.json"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/" + name))) << name;
    const json save = scenario::DumpSave(dir);
    ASSERT_FALSE(save.is_null()) << "the save does not load";
    EXPECT_EQ(SavedCount(save, "Corn"), 2);
    for (const std::string& path : leftOvers) EXPECT_FALSE(fs::exists(path)) << path;
}

TEST(DataFolderScenarioTest, ASecondGameOnAFolderInUseStopsAndTheFirstKeepsItsFarm) {
    const std::string dir = FreshDir("data-folder-second-game");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(0));
    // Taken before either game runs, and compared once the second has exited. The first must not
    // have saved by then either, so its harvest is sent only after the comparison.
    const std::string packed = scenario::ReadFile(scenario::SavePath(dir));

    scenario::RunningGame first(With({"--data-dir", dir, "--dump-state", dir + "/first.json"}));
    first.Send("frames 3\ndump " + dir + "/started.json\n");
    // The dump proves that the first game is up and running frames. Without this wait the second
    // could reach the folder first, and the wrong one would be refused.
    ASSERT_TRUE(first.WaitForFile(dir + "/started.json")) << first.Finish().stderrText;

    const RunResult second = scenario::RunGame(
        With({"--data-dir", dir, "--frames", "3", "--dump-state", dir + "/second.json"}));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.stderrText, "oatvale: another Oatvale is already running on the data folder " + dir + "\n");
    EXPECT_FALSE(fs::exists(dir + "/second.json"));
    EXPECT_EQ(scenario::ReadFile(scenario::SavePath(dir)), packed) << "the second game wrote the save";

    // The harvest comes after the refusal, so the corn and XP checked below show that the first
    // game still plays and saves.
    first.Send(kHarvest);
    const RunResult r = first.Finish();
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Read only after Finish, when the first game has exited and its final state can be set
    // against its save.
    const json end = json::parse(scenario::ReadFile(dir + "/first.json"));
    EXPECT_EQ(end["inventory"]["Corn"], 2);
    const json save = scenario::DumpSave(dir);
    ASSERT_FALSE(save.is_null());
    EXPECT_EQ(save["PlayerProgress"]["XPAmount"], end["player"]["XPAmount"]);
    EXPECT_EQ(SavedCount(save, "Corn"), 2);
}

}  // namespace
