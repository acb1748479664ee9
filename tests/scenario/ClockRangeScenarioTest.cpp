// A farm played at the very end of the clock's years: what it saves, it loads again.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/GameProcess.h"

using nlohmann::json;

namespace {

bool AnyKeptAside(const std::string& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/saves"))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) return true;
    return false;
}

TEST(ClockRangeScenarioTest, AFarmSavedAtTheTopOfTheClocksRangeLoadsAgain) {
    const std::string dir = scenario::FreshDir("clock-range-top");
    const std::vector<std::string> atTheTop{"--now", "9998-12-31T23:59:59.9999999"};
    scenario::RunResult r;
    // Two years on would be past 9999: the line is refused when it is reached, and the run ends
    // with the pause's save, made in the first moments of 9999.
    const json first = scenario::PlayScript(dir, "frames 3\nclock 63072000\nframes 3\n", atTheTop, &r);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.stderrText, "script line 2: clock would leave the years 0001 to 9998 (it reads "
                            "9999-01-01T00:00:00.0499999)\n");
    EXPECT_EQ(first["frame"], 3);
    EXPECT_EQ(scenario::DumpSave(dir)["TimeSaved"], "9999-01-01T00:00:00.0499999");

    const json second = scenario::PlayScript(dir, "frames 3\n", atTheTop, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(second["errors"], json::array());
    EXPECT_EQ(second["game"]["GameDataLoaded"], true);
    EXPECT_FALSE(AnyKeptAside(dir));
}

}  // namespace
