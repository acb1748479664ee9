// Placing buildings as a newcomer does: the confirm button says no on taken cells, a cancel
// button backs out, and the next building offered stands on free ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00"};

// Pans to free ground, opens the builder and picks the bed card: a bed is offered at the centre.
const char* kPickABed =
    "frames 3\n"
    "drag 900 500 600 250 0.5\n"
    "wait 2\n"
    "tap-object Canvas/BuildButton\n"
    "frames 2\n"
    "tap-object Bed\n"
    "frames 2\n";

json Beds(const json& dump) {
    json beds = json::array();
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == "Bed") beds.push_back(b);
    return beds;
}

json Object(const json& dump, const std::string& path, int nth = 0) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && nth-- == 0) return o;
    return nullptr;
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

bool Played(const json& dump, const std::string& sound) {
    const auto& played = dump["audio"]["played"];
    return std::find(played.begin(), played.end(), sound) != played.end();
}

TEST(PlacementScenarioTest, CancelPutsANewBuildingAwayWithNothingPaid) {
    const std::string dir = FreshDir("placement-cancel");
    RunResult r;
    const json dump = PlayScript(dir, std::string(kPickABed) + "tap-object Canvas/CancelButton\nframes 2\n", kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["player"]["CoinsAmount"], 1150);
    EXPECT_TRUE(Beds(dump).empty()) << dump["buildings"];
    EXPECT_TRUE(dump["grid"]["dragging"].is_null());
    EXPECT_EQ(dump["grid"]["occupiedCells"], 16);  // the main house only
    EXPECT_EQ(dump["game"]["IsInEditMode"], false);
    EXPECT_FALSE(Object(dump, "Canvas/CancelButton")["active"]);
    EXPECT_FALSE(Object(dump, "Canvas/ConfirmButton")["active"]);
}

TEST(PlacementScenarioTest, TheNextBedStandsOnFreeGroundAndConfirmingOnTakenCellsIsRefused) {
    const std::string dir = FreshDir("placement-next");
    RunResult r;
    const std::string placeOne = std::string(kPickABed) + "tap-object Canvas/ConfirmButton\nframes 3\n";
    const json offered = PlayScript(dir, placeOne, kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Played(offered, "build"));
    const json beds = Beds(offered);
    ASSERT_EQ(beds.size(), 2u);
    ASSERT_FALSE(offered["grid"]["dragging"].is_null());
    // The first is placed; the one offered next does not stand on it.
    const json placed = beds[0]["Draggable"]["Position"], next = Object(offered, "GridManager/Bed", 1)["position"];
    const double dx = next[0].get<double>() - placed[0].get<double>(), dz = next[2].get<double>() - placed[2].get<double>();
    EXPECT_GE(std::max(std::abs(dx), std::abs(dz)), 2.0) << next << " vs " << placed;

    // Dragged back onto the first bed, the next one is refused where it is and stays picked up.
    const json point = Object(offered, "GridManager/Bed", 1)["screen"];
    const json firstPoint = Object(offered, "GridManager/Bed", 0)["screen"];
    ASSERT_TRUE(point.is_array() && firstPoint.is_array());
    const std::string drag = "drag " + std::to_string(point[0].get<double>()) + " " + std::to_string(point[1].get<double>()) +
                             " " + std::to_string(firstPoint[0].get<double>()) + " " +
                             std::to_string(firstPoint[1].get<double>()) + " 0.5\nframes 2\n";
    const json refused = PlayScript(FreshDir("placement-refused"), placeOne + drag + "tap-object Canvas/ConfirmButton\nframes 2\n",
                                    kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Played(refused, "refuse")) << refused["audio"];
    EXPECT_FALSE(refused["grid"]["dragging"].is_null());
    EXPECT_EQ(refused["grid"]["counts"]["Bed"], 1);
    EXPECT_EQ(refused["player"]["CoinsAmount"], 1150 - 40);
}

std::string Point(const json& screen) {
    return std::to_string(screen[0].get<double>()) + " " + std::to_string(screen[1].get<double>());
}

// An offered bed dragged onto the main house stays in sight above it, and the next drag from
// there moves the bed again: the house is not picked up and the offer is not lost.
TEST(PlacementScenarioTest, AnOfferedBedDraggedOntoTheHouseStaysAboveItAndTheHouseStaysPut) {
    const std::string probeDir = FreshDir("placement-house-probe");
    RunResult r;
    const json offered = PlayScript(probeDir, kPickABed, kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json bedPoint = Object(offered, "GridManager/Bed")["screen"];
    const json house = Object(offered, "GridManager/MainHouse");
    ASSERT_TRUE(bedPoint.is_array() && house["screen"].is_array());

    const std::string dir = FreshDir("placement-house");
    const std::string script = std::string(kPickABed) + "drag " + Point(bedPoint) + " " + Point(house["screen"]) +
                               " 0.5\nframes 2\ndump " + dir + "/over.json\n"
                               "drag " + Point(house["screen"]) + " " + Point(bedPoint) + " 0.5\nframes 2\n";
    const json back = PlayScript(dir, script, kAtTen, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    const json over = Dump(dir + "/over.json");
    const json bedOver = Object(over, "GridManager/Bed");
    ASSERT_TRUE(bedOver.is_object());
    EXPECT_GT(bedOver["position"][1].get<double>(), 1.0) << "lifted over the house, not inside it";

    EXPECT_EQ(back["grid"]["dragging"], "GridManager/Bed");
    EXPECT_EQ(Beds(back).size(), 1u) << "the offer is still there";
    EXPECT_EQ(Object(back, "GridManager/MainHouse")["position"], house["position"]) << "the house was not picked up";
    const json bedBack = Object(back, "GridManager/Bed");
    EXPECT_EQ(bedBack["position"], Object(offered, "GridManager/Bed")["position"]) << "the bed followed the finger back";
    EXPECT_EQ(back["errors"], json::array());
}

}  // namespace
