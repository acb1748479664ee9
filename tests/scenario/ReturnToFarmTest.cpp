#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const char* kBedId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// A farm saved at 09:00 with a bed 10 s into growing corn (120 s to grow).
void PackCornFarm(const std::string& dir) {
    const json bed = {{"Draggable",
                       {{"Id", kBedId}, {"Type", 1}, {"Position", {{"x", 5}, {"y", 0}, {"z", 5}}},
                        {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                      {"ProducibleStates", json::array({{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"},
                                                         {"Type", 0},
                                                         {"TotalTime", 10.0},
                                                         {"IsReady", false},
                                                         {"IsWaiting", false}}})}};
    const json tree = {{"ObjectOnGridSaveData", json::array({bed})},
                       {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
                       {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                       {"TimeTillBattle", 43200.0},
                       {"TimeSaved", "2026-01-01T09:00:00.0000000"}};
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    const auto r = scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

json BedState(const json& dump) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Id"] == kBedId) return b["states"].at(0);
    return nullptr;
}

TEST(ReturnToFarmTest, TimeAwayGrowsTheCropAndStagesCatchUp) {
    const std::string dir = FreshDir("return-grow");
    PackCornFarm(dir);
    RunResult r;
    // 60 s away: 70 s grown, not ripe yet.
    json dump = PlayScript(dir, "frames 1\n", {"--now", "2026-01-01T09:01:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["errors"], json::array());
    json state = BedState(dump);
    ASSERT_TRUE(state.is_object()) << dump["buildings"];
    EXPECT_EQ(state["Type"], "Corn");
    EXPECT_NEAR(state["TotalTime"].get<double>(), 70, 0.1);
    EXPECT_EQ(state["IsReady"], false);

    // Two hours later the crop is ripe, whatever the first start's save said.
    dump = PlayScript(dir, "frames 3\n", {"--now", "2026-01-01T11:01:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    state = BedState(dump);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["IsReady"], true);
    EXPECT_EQ(state["Id"], "1b4e28ba-2fa1-41d2-883f-0016d3cca427");
}

// The notifications of one kind: the produce-ready ones, or the battle's warnings.
json Titled(const json& dump, const std::string& title) {
    json out = json::array();
    for (const auto& n : dump["notifications"])
        if (n["title"] == title) out.push_back(n);
    return out;
}

TEST(ReturnToFarmTest, PauseSchedulesNotificationsAndResumeCancelsThem) {
    const std::string dir = FreshDir("return-notify");
    PackCornFarm(dir);
    RunResult r;
    const std::string paused = dir + "/paused.json";
    const json dump = PlayScript(dir, "frames 2\npause\ndump " + paused + "\nresume\nframes 2\n",
                                 {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json atPause = json::parse(scenario::ReadFile(paused));
    const json ready = Titled(atPause, "Time to collect!");
    ASSERT_EQ(ready.size(), 1u) << atPause["notifications"];
    const json& n = ready[0];
    EXPECT_NE(n["text"].get<std::string>().find("is ready"), std::string::npos);
    // One full growing time from the pause, not from where the crop had got to.
    EXPECT_EQ(n["fireTime"].get<std::string>().substr(0, 19), "2026-01-01T09:02:00");
    // The battle twelve hours on is announced ten minutes ahead and as it starts.
    const json battle = Titled(atPause, "Slimes are coming!");
    ASSERT_EQ(battle.size(), 2u) << atPause["notifications"];
    // Within a frame: the countdown and the clock each count the frames before the pause.
    const auto secondsOfDay = [](const json& time) {
        const std::string t = time.get<std::string>();
        EXPECT_EQ(t.substr(0, 11), "2026-01-01T");
        return std::stoi(t.substr(11, 2)) * 3600 + std::stoi(t.substr(14, 2)) * 60 + std::stod(t.substr(17));
    };
    EXPECT_NEAR(secondsOfDay(battle[0]["fireTime"]), 20 * 3600 + 50 * 60, 0.05);
    EXPECT_NEAR(secondsOfDay(battle[1]["fireTime"]), 21 * 3600, 0.05);
    EXPECT_EQ(atPause["notifications"].size(), 3u);
    // The end of the run pauses again and schedules afresh; in between, the resume cleared them.
    ASSERT_EQ(Titled(dump, "Time to collect!").size(), 1u);
    EXPECT_EQ(Titled(dump, "Time to collect!")[0]["fireTime"].get<std::string>().substr(0, 19), "2026-01-01T09:02:00");
    EXPECT_EQ(Titled(dump, "Slimes are coming!").size(), 2u);
    EXPECT_EQ(dump["notifications"].size(), 3u);
}

json ActiveObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o["active"];
    return nullptr;
}

json DraggablesOf(const json& dump) {
    json out = json::array();
    for (const auto& b : dump["buildings"]) out.push_back(b["Draggable"]);
    return out;
}

// A phone shows the first frame after it comes back: the farm, never the scene before it loads.
TEST(ReturnToFarmTest, TheFirstFrameAfterAReturnShowsTheFarm) {
    const std::string dir = FreshDir("return-first-frame");
    PackCornFarm(dir);
    RunResult r;
    const std::string before = dir + "/before.json";
    const json dump = PlayScript(dir, "frames 2\ndump " + before + "\npause\nresume\nframes 1\n",
                                 {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json atPause = json::parse(scenario::ReadFile(before));
    EXPECT_EQ(dump["game"]["GameDataLoaded"], true);
    EXPECT_EQ(dump["player"], atPause["player"]);
    EXPECT_EQ(dump["player"]["CoinsAmount"], 1000);
    EXPECT_EQ(DraggablesOf(dump), DraggablesOf(atPause));
    // No time passed while away: the crop has grown by the one frame since, credited once.
    ASSERT_TRUE(BedState(dump).is_object());
    EXPECT_NEAR(BedState(dump)["TotalTime"].get<double>(), BedState(atPause)["TotalTime"].get<double>() + 1.0 / 60, 1e-4);
    EXPECT_EQ(dump["game"]["toPlace"], atPause["game"]["toPlace"]);
    EXPECT_EQ(ActiveObject(dump, "Canvas/ConfirmButton"), false);
    EXPECT_EQ(ActiveObject(dump, "Canvas/CancelButton"), false);
}

// A start after the game was closed is a return too: the last run's notifications do not pile up
// with the next one's.
TEST(ReturnToFarmTest, AColdStartCancelsWhatTheLastRunScheduled) {
    const std::string dir = FreshDir("return-cold");
    PackCornFarm(dir);
    RunResult r;
    PlayScript(dir, "frames 2\n", {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string started = dir + "/started.json";
    const json dump = PlayScript(dir, "frames 2\ndump " + started + "\n", {"--now", "2026-01-01T09:00:30"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(json::parse(scenario::ReadFile(started))["notifications"], json::array());
    const json ready = Titled(dump, "Time to collect!");
    ASSERT_EQ(ready.size(), 1u) << dump["notifications"];
    EXPECT_EQ(ready[0]["fireTime"].get<std::string>().substr(0, 19), "2026-01-01T09:02:30");
    EXPECT_EQ(Titled(dump, "Slimes are coming!").size(), 2u) << dump["notifications"];
}

}  // namespace
