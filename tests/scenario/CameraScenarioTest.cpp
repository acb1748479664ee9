#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"
#include "scenario/RunningGame.h"

using nlohmann::json;

namespace {

// An empty bed beside the main house the game puts down itself.
json EmptyBedFarm() {
    // The empty state list leaves nothing growing here, which is why the cases expect a tap on
    // this bed to bring up the planting panel.
    const json bed = {{"Draggable",
                       {{"Id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}, {"Type", 1},
                        {"Position", {{"x", 12}, {"y", 0}, {"z", 12}}},
                        {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                      {"ProducibleStates", json::array()}};
    return {{"ObjectOnGridSaveData", json::array({bed})},
            {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
            {"TimeTillBattle", 43200.0},
            {"TimeSaved", "2026-01-01T09:59:00.0000000"}};
}

// Answers null when no object has exactly this path. Two nulls compare equal, so a caller has to
// rule null out before it compares positions.
json RigPosition(const json& dump) {
    for (const auto& o : dump["objects"])
        if (o["path"] == "CameraRig") return o["position"];
    return nullptr;
}

// The house's screen point, in the harness's pixels (y down).
std::pair<double, double> HouseScreen(const json& dump) {
    for (const auto& o : dump["objects"])
        if (o["name"] == "MainHouse" && o["screen"].is_array()) return {o["screen"][0], o["screen"][1]};
    ADD_FAILURE() << "no MainHouse on screen";
    return {0, 0};
}

// The match is on the whole name, so the caller passes the "(Clone)" suffix too.
bool HasPanel(const json& dump, const std::string& name) {
    for (const auto& p : dump["panels"])
        if (p == name) return true;
    return false;
}

struct FirstTap {
    const char* size;
    const char* building;
    const char* panel;
};
// GoogleTest finds this overload by argument-dependent lookup and prints a case as "Bed at
// 720x1280" instead of the raw bytes of its pointers.
void PrintTo(const FirstTap& c, std::ostream* os) { *os << c.building << " at " << c.size; }

// The first touch of a run, on a building, opens its panel on every screen shape: a tall screen's
// view has settled inside the camera's limits before it, so the farm does not move under the finger.
class CameraScenarioTest : public ::testing::TestWithParam<FirstTap> {};

TEST_P(CameraScenarioTest, TheFirstTapOnABuildingOpensItsPanel) {
    const FirstTap& c = GetParam();
    // FreshDir empties the folder it is given, so size and building both go into the name, as in
    // camera-first-tap-720x1280-Bed.
    const std::string dir = scenario::FreshDir(std::string("camera-first-tap-") + c.size + "-" + c.building);
    scenario::PackSave(dir, EmptyBedFarm());
    // The dump comes before the tap, so start.json holds the rig after three settling frames and
    // before any touch.
    const std::string script = "frames 3\n"
                               "dump " + dir + "/start.json\n"
                               "tap-object GridManager/" + c.building + "\n"
                               "frames 3\n";
    scenario::RunResult r;
    const json after =
        scenario::PlayScript(dir, script, {"--size", c.size, "--now", "2026-01-01T10:00:00", "--seed", "1"}, &r);
    // Checked before start.json is read: a missing file reads as empty text, and parsing that
    // throws instead of reporting the game's stderr.
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json start = json::parse(scenario::ReadFile(dir + "/start.json"));
    EXPECT_TRUE(HasPanel(after, c.panel)) << after["panels"].dump();
    // Without this guard, a rig absent from both dumps would pass the comparison below as null
    // against null.
    ASSERT_FALSE(RigPosition(start).is_null());
    EXPECT_EQ(RigPosition(after), RigPosition(start));
    EXPECT_EQ(after["errors"], json::array());
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScenarioTest,
                         ::testing::Values(FirstTap{"720x1280", "MainHouse", "StoragePanel(Clone)"},
                                           FirstTap{"720x1280", "Bed", "PlantingPanel(Clone)"},
                                           FirstTap{"700x1280", "MainHouse", "StoragePanel(Clone)"},
                                           FirstTap{"700x1280", "Bed", "PlantingPanel(Clone)"},
                                           FirstTap{"740x1280", "MainHouse", "StoragePanel(Clone)"},
                                           FirstTap{"740x1280", "Bed", "PlantingPanel(Clone)"},
                                           FirstTap{"1280x720", "MainHouse", "StoragePanel(Clone)"},
                                           FirstTap{"1280x720", "Bed", "PlantingPanel(Clone)"},
                                           FirstTap{"800x480", "MainHouse", "StoragePanel(Clone)"},
                                           FirstTap{"800x480", "Bed", "PlantingPanel(Clone)"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // both parts satisfy: "Bed_720x1280". The pairs are distinct, so the
                             // names are too.
                             return std::string(info.param.building) + "_" + info.param.size;
                         });

// The ground under the finger stays under it: the house moves with the finger, and a pinch
// about the house leaves it under the fingers' midpoint, at every screen shape.
class CameraFollowsTheFingerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CameraFollowsTheFingerTest, TheHouseStaysUnderTheFinger) {
    const std::string size = GetParam();
    const std::string dir = scenario::FreshDir("camera-follows-" + size);
    scenario::PackSave(dir, EmptyBedFarm());
    scenario::RunningGame game({"--data-dir", dir, "--size", size, "--now", "2026-01-01T10:00:00", "--seed", "1"});
    game.Send("frames 3\ndump " + dir + "/start.json\n");
    const auto [hx, hy] = HouseScreen(game.AwaitDump(dir + "/start.json"));
    auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y) + " "; };
    // Zoomed in, the tall view fits inside the camera's limits and is free to move.
    game.Send("pinch " + at(hx - 40, hy) + at(hx + 40, hy) + at(hx - 60, hy) + at(hx + 60, hy) + "0.5\nframes 2\n");
    game.Send("dump " + dir + "/pinched.json\n");
    const json pinched = game.AwaitDump(dir + "/pinched.json");
    const auto [px, py] = HouseScreen(pinched);
    EXPECT_NEAR(px, hx, 10);
    EXPECT_NEAR(py, hy, 10);

    // Beside the house, so the touch pans rather than opens it.
    const double fx = px + 20, fy = py + 30;
    std::string moves = "down " + at(fx, fy) + "\n";
    for (int i = 1; i <= 10; ++i) moves += "move " + at(fx + 6 * i, fy - 10 * i) + "\n";
    game.Send(moves + "dump " + dir + "/dragged.json\nup\n");
    const json dragged = game.AwaitDump(dir + "/dragged.json");
    const auto [dx, dy] = HouseScreen(dragged);
    EXPECT_NEAR(dx - px, 60, 3);
    EXPECT_NEAR(dy - py, -100, 3);
    EXPECT_EQ(dragged["errors"], json::array());
    EXPECT_EQ(game.Finish().exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFollowsTheFingerTest, ::testing::Values("1280x720", "390x844"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
