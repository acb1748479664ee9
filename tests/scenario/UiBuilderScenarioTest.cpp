#include <gtest/gtest.h>

#include <string>

#include "scenario/GameProcess.h"

using nlohmann::json;

namespace {

bool HasPanel(const json& dump, const std::string& name) {
    for (const auto& p : dump["panels"])
        if (p == name) return true;
    return false;
}

int CountOf(const json& dump, const std::string& kind) {
    const auto& counts = dump["grid"]["counts"];
    return counts.contains(kind) ? counts[kind].get<int>() : 0;
}

json BedsOf(const json& dump) {
    json beds = json::array();
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == "Bed") beds.push_back(b);
    return beds;
}

// The player opens the builder, buys a bed and confirms it where it was offered. The view is
// panned first so that the middle of the screen is free ground, away from the main house.
TEST(UiBuilderScenarioTest, BuyingABedPaysForItAndOffersTheNextOne) {
    const std::string dir = scenario::FreshDir("ui-buy-bed");
    const std::string script =
        "frames 3\n"
        "drag 900 500 600 250 0.5\n"
        "wait 2\n"
        "dump " + dir + "/before.json\n"
        "tap-object Canvas/BuildButton\n"
        "frames 2\n"
        "dump " + dir + "/open.json\n"
        "tap-object Bed\n"
        "frames 2\n"
        "dump " + dir + "/picked.json\n"
        "tap-object Canvas/ConfirmButton\n"
        "frames 2\n";
    scenario::RunResult r;
    const json after = scenario::PlayScript(dir, script, {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json before = json::parse(scenario::ReadFile(dir + "/before.json"));
    const json open = json::parse(scenario::ReadFile(dir + "/open.json"));
    const json picked = json::parse(scenario::ReadFile(dir + "/picked.json"));

    EXPECT_EQ(before["game"]["toPlace"], "10");
    EXPECT_FALSE(HasPanel(before, "BuilderPanel(Clone)"));
    EXPECT_TRUE(HasPanel(open, "BuilderPanel(Clone)"));

    // The card tap closes the panel and hands over a bed to place; nothing is paid yet.
    EXPECT_FALSE(HasPanel(picked, "BuilderPanel(Clone)"));
    ASSERT_FALSE(picked["grid"]["dragging"].is_null());
    EXPECT_EQ(picked["player"]["CoinsAmount"], 1150);
    EXPECT_EQ(CountOf(picked, "Bed"), 0);

    // Confirmed: paid, counted, one less to place, and the next bed is offered at once.
    EXPECT_EQ(after["player"]["CoinsAmount"], 1150 - 40);
    EXPECT_EQ(CountOf(after, "Bed"), 1);
    EXPECT_EQ(after["game"]["toPlace"], "9");
    ASSERT_FALSE(after["grid"]["dragging"].is_null());
    const json beds = BedsOf(after);
    ASSERT_EQ(beds.size(), 2u);
    EXPECT_FALSE(beds[0]["Draggable"]["Position"].is_null());
    EXPECT_TRUE(beds[1]["Draggable"]["Position"].is_null());
    EXPECT_EQ(after["errors"], json::array());
}

// A touch on the farm closes the builder without buying anything.
TEST(UiBuilderScenarioTest, TouchOutsideTheBuilderClosesIt) {
    const std::string dir = scenario::FreshDir("ui-close-builder");
    const std::string script =
        "frames 3\n"
        "tap-object Canvas/BuildButton\n"
        "frames 2\n"
        "dump " + dir + "/open.json\n"
        "tap 640 40\n"
        "frames 2\n";
    scenario::RunResult r;
    const json after = scenario::PlayScript(dir, script, {}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(HasPanel(json::parse(scenario::ReadFile(dir + "/open.json")), "BuilderPanel(Clone)"));
    EXPECT_FALSE(HasPanel(after, "BuilderPanel(Clone)"));
    EXPECT_TRUE(after["grid"]["dragging"].is_null());
    EXPECT_EQ(after["player"]["CoinsAmount"], 1150);
}

}  // namespace
