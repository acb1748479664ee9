#include <gtest/gtest.h>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;

namespace {

int CountNamed(const json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        if (o["name"] == name) ++n;
    return n;
}

TEST(FeedbackScenarioTest, AHarvestFloatsItsYieldAndXPTowardsTheHudAndClearsThemAway) {
    const std::string dir = scenario::FreshDir("feedback-harvest");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(0));
    const std::string during = dir + "/during.json";
    scenario::RunResult r;
    const json after = scenario::PlayScript(
        dir, "frames 3\ntap-object GridManager/Bed\nframes 5\ndump " + during + "\nwait 3\n",
        {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json mid = json::parse(scenario::ReadFile(during));
    ASSERT_EQ(CountNamed(mid, "CollectFeedback"), 1);
    ASSERT_EQ(CountNamed(mid, "XPFeedback"), 1);
    bool yield = false, xp = false;
    for (const auto& o : mid["objects"]) {
        const std::string path = o["path"];
        if (path == "Canvas/CollectFeedback/AmountText") yield = o["text"] == "+2";
        if (path == "Canvas/XPFeedback/AmountText") xp = o["text"] == "+5 XP";
    }
    EXPECT_TRUE(yield && xp) << "the catalogue's yield and XP of corn";
    EXPECT_EQ(CountNamed(after, "CollectFeedback") + CountNamed(after, "XPFeedback"), 0) << "gone a few seconds later";
}

}  // namespace
