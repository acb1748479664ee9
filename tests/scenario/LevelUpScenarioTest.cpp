/*
 * Plays one level-up from the tap that harvests a ripe bed to the tap that closes the celebration.
 * A single script does both and writes a dump in between, so the state with the panel open and the
 * state after it come from the same run and can be compared.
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

bool HasPanel(const json& dump, const std::string& name) {
    const auto& panels = dump["panels"];
    return std::find(panels.begin(), panels.end(), name) != panels.end();
}

TEST(LevelUpScenarioTest, TheCelebrationComesFirstAndTheAdvertisementOnlyAfterItIsClosed) {
    const std::string dir = FreshDir("levelup");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(99));  // the corn brings level 2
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
    // Stays false both when the text object is absent and when it says something else, so either
    // one fails the check below.
    bool listed = false;
    for (const auto& o : during["objects"])
        if (o["path"] == "Canvas/LevelUpPanel(Clone)/Card/UnlocksText") listed = o["text"] == "Bed +1";
    EXPECT_TRUE(listed) << "level 2 allows one more bed";

    EXPECT_FALSE(HasPanel(after, "LevelUpPanel(Clone)"));
    // The count was 0 while the panel stood open, so this one advertisement came with or after the
    // closing tap, and it came once.
    EXPECT_EQ(after["ads"]["interstitialShown"], 1);
    EXPECT_FALSE(HasPanel(after, "PlantingPanel(Clone)")) << "the closing tap reached the bed";
}

}  // namespace
