/*
 * Checks what the player sees after tapping a bed: the flying yield and XP labels of a harvest,
 * their Russian wording, and the time-left panel over a growing crop. Each test packs a variation
 * of the one-bed farm, plays a short script and searches the dump's flat object list by name or
 * path. The frame counts after the tap matter, because the labels are gone within seconds and the
 * dump has to catch them.
 */
#include <gtest/gtest.h>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;

namespace {

// Counts by bare name wherever the object sits, so a total of 0 also rules out a leftover under
// another parent.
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
    // Both stay false when their label is not in the list, so a missing object fails the same
    // check as a wrong text.
    bool yield = false, xp = false;
    for (const auto& o : mid["objects"]) {
        const std::string path = o["path"];
        if (path == "Canvas/CollectFeedback/AmountText") yield = o["text"] == "+2";
        if (path == "Canvas/XPFeedback/AmountText") xp = o["text"] == "+5 XP";
    }
    EXPECT_TRUE(yield && xp) << "the catalogue's yield and XP of corn";
    EXPECT_EQ(CountNamed(after, "CollectFeedback") + CountNamed(after, "XPFeedback"), 0) << "gone a few seconds later";

    // The same tap opened the bed's level panel; the feedback is drawn over it, later in the
    // interface's order.
    ptrdiff_t panel = -1, feedback = -1, flyerXp = -1;
    // The position in the list stands for the drawing order, later entries lying over earlier
    // ones. The -1 marks a path not found, and the panel is asserted first because any label would
    // count as later than -1.
    for (size_t i = 0; i < mid["objects"].size(); ++i) {
        const std::string path = mid["objects"][i]["path"];
        if (path == "Canvas/LevelPanel(Clone)") panel = static_cast<ptrdiff_t>(i);
        if (path == "Canvas/CollectFeedback") feedback = static_cast<ptrdiff_t>(i);
        if (path == "Canvas/XPFeedback") flyerXp = static_cast<ptrdiff_t>(i);
    }
    ASSERT_GE(panel, 0) << mid["panels"];
    EXPECT_GT(feedback, panel);
    EXPECT_GT(flyerXp, panel);
}

TEST(FeedbackScenarioTest, TheExperienceOfACollectionReadsInRussian) {
    const std::string dir = scenario::FreshDir("feedback-harvest-ru");
    scenario::PackSave(dir, scenario::RipeCornBedFarm(0));
    scenario::RunResult r;
    // No wait follows the five frames, so the dump at the end of the run still shows the label.
    const json mid = scenario::PlayScript(dir, "frames 3\ntap-object GridManager/Bed\nframes 5\n",
                                          {"--now", "2026-01-01T10:00:00", "--lang", "ru"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::string xp;
    for (const auto& o : mid["objects"])
        if (o["path"] == "Canvas/XPFeedback/AmountText") xp = o["text"];
    EXPECT_EQ(xp, "+5 опыта");
}

}  // namespace

namespace {

TEST(FeedbackScenarioTest, TheTimeLeftPanelNamesTheCropJustAboveItsBed) {
    const std::string dir = scenario::FreshDir("feedback-time-left");
    json farm = scenario::RipeCornBedFarm(0);
    auto& state = farm["ObjectOnGridSaveData"][0]["ProducibleStates"][0];
    state["Type"] = 3;  // carrot, 30 s into 600
    state["TotalTime"] = 30.0;
    state["IsReady"] = false;
    scenario::PackSave(dir, farm);
    scenario::RunResult r;
    // The run starts at the farm's own TimeSaved. Starting at 10:00 would credit the minute away
    // and put the carrot at 90 s instead of 30.
    const json dump = scenario::PlayScript(dir, "frames 3\ntap-object GridManager/Bed\nframes 3\n",
                                           {"--now", "2026-01-01T09:59:00", "--lang", "ru"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    json panel, name, bed;
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "Canvas/ProducibleTimeLeftPanel(Clone)") panel = o;
        if (o["path"] == "Canvas/ProducibleTimeLeftPanel(Clone)/ItemNameText") name = o;
        if (o["path"] == "GridManager/Bed") bed = o;
    }
    ASSERT_TRUE(panel.is_object() && name.is_object() && bed.is_object());
    EXPECT_EQ(name["text"], "Морковь");
    // Its lower edge is over the bed, within a short distance of it (dump points run from the top).
    const double above = bed["screen"][1].get<double>() - panel["screen"][1].get<double>();
    EXPECT_GT(above, 0);
    EXPECT_LT(above, 140);
}

}  // namespace
