#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

#include "scenario/GameProcess.h"

using nlohmann::json;

namespace {

// The camera is orthographic, so a screen point is an affine function of the world point. Fitted
// from the dump's objects whose bounds centres are known: the decorations (0.4 above their pivot)
// and the main house (1 above).
struct Projection {
    std::array<glm::dvec4, 2> rows{};  // screen x and y = row . (x, y, z, 1)

    glm::dvec2 Screen(glm::dvec3 world) const {
        const glm::dvec4 p(world, 1);
        return {glm::dot(rows[0], p), glm::dot(rows[1], p)};
    }
    // The view direction: the one the projection cannot see.
    glm::dvec3 ViewDirection() const {
        return glm::normalize(glm::cross(glm::dvec3(rows[0]), glm::dvec3(rows[1])));
    }

    static Projection Fit(const json& dump) {
        glm::dmat4 ata(0);
        glm::dvec4 atb[2] = {glm::dvec4(0), glm::dvec4(0)};
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"];
            double lift;
            if (path == "GridManager/MainHouse") lift = 1;
            else if (path.rfind("Decorations/", 0) == 0 && path.find('/', 12) == std::string::npos) lift = 0.4;
            else continue;
            if (o["screen"].is_null()) continue;
            const glm::dvec4 p(o["position"][0].get<double>(), o["position"][1].get<double>() + lift,
                               o["position"][2].get<double>(), 1);
            ata += glm::outerProduct(p, p);
            atb[0] += p * o["screen"][0].get<double>();
            atb[1] += p * o["screen"][1].get<double>();
        }
        const glm::dmat4 inverse = glm::inverse(ata);
        Projection fit;
        fit.rows[0] = inverse * atb[0];
        fit.rows[1] = inverse * atb[1];
        return fit;
    }
};

json Cells(int x0, int y0, int size) {
    json out = json::array();
    for (int i = x0; i < x0 + size; ++i)
        for (int j = y0; j < y0 + size; ++j) out.push_back({i, j});
    return out;
}

const json* Building(const json& dump, const std::string& type) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == type) return &b;
    return nullptr;
}

// Scenery (the decorations' own objects) standing inside x0 < x < x1, z0 < z < z1.
std::vector<glm::dvec2> DecorationsIn(const json& dump, double x0, double x1, double z0, double z1) {
    std::vector<glm::dvec2> out;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Decorations/", 0) != 0 || path.find('/', 12) != std::string::npos) continue;
        const double x = o["position"][0], z = o["position"][2];
        if (x > x0 && x < x1 && z > z0 && z < z1) out.emplace_back(x, z);
    }
    return out;
}

// In edit mode the player drags the main house three cells east and confirms: the house's record,
// the grid's cells and the save file follow, and a restart puts it back there.
TEST(GridMoveScenarioTest, MovingTheMainHouseThreeCellsIsConfirmedSavedAndRestored) {
    const std::string probeDir = scenario::FreshDir("grid-move-probe");
    scenario::RunResult r;
    const json start = scenario::PlayScript(probeDir, "frames 3\n", {}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json* house = Building(start, "MainHouse");
    ASSERT_NE(house, nullptr);
    ASSERT_EQ((*house)["Draggable"]["Position"], json({15, 0, 15}));
    EXPECT_EQ(start["grid"]["occupied"], Cells(13, 13, 4));

    // The finger moves in the plane facing the camera; pick the screen step whose move in that
    // plane is three units east and nothing north or south.
    const Projection projection = Projection::Fit(start);
    const glm::dvec3 f = projection.ViewDirection();
    const glm::dvec3 east(3, -3 * f.x / f.y, 0);
    const glm::dvec2 from = projection.Screen({15, 1, 15});
    const glm::dvec2 to = from + projection.Screen(east) - projection.Screen({0, 0, 0});
    const auto px = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };

    const std::string dir = scenario::FreshDir("grid-move");
    const std::string script = "frames 3\n"
                               "tap-object Canvas/EditModeToggle\n"
                               "frames 2\n"
                               "drag " + px(from.x) + " " + px(from.y) + " " + px(to.x) + " " + px(to.y) + " 0.5\n"
                               "frames 2\n"
                               "dump " + dir + "/moved.json\n"
                               "tap-object Canvas/ConfirmButton\n"
                               "frames 3\n";
    const json after = scenario::PlayScript(dir, script, {}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json moved = json::parse(scenario::ReadFile(dir + "/moved.json"));

    EXPECT_EQ(moved["game"]["IsInEditMode"], true);
    EXPECT_EQ(moved["grid"]["dragging"], "GridManager/MainHouse");
    EXPECT_EQ(moved["grid"]["occupied"], Cells(13, 13, 4));  // nothing changes before the confirm
    ASSERT_NE(Building(moved, "MainHouse"), nullptr);
    EXPECT_EQ((*Building(moved, "MainHouse"))["Draggable"]["Position"], json({15, 0, 15}));

    const json* placed = Building(after, "MainHouse");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ((*placed)["Draggable"]["Position"], json({18, 0, 15}));
    EXPECT_EQ(after["grid"]["occupied"], Cells(16, 13, 4));
    EXPECT_EQ(after["grid"]["occupiedCells"], 16);
    EXPECT_EQ(after["grid"]["counts"], json({{"MainHouse", 1}}));
    EXPECT_TRUE(after["grid"]["dragging"].is_null());
    EXPECT_EQ(after["game"]["IsInEditMode"], true);  // moving leaves edit mode on
    EXPECT_EQ(after["player"]["CoinsAmount"], 1150);  // moving is free
    EXPECT_EQ(after["errors"], json::array());
    // Scenery under the new place is gone; scenery elsewhere stays.
    const auto under = DecorationsIn(start, 16, 20, 13, 17);
    EXPECT_FALSE(under.empty());
    EXPECT_TRUE(DecorationsIn(after, 16, 20, 13, 17).empty());
    EXPECT_EQ(DecorationsIn(after, 0, 30, 0, 30).size(), DecorationsIn(start, 0, 30, 0, 30).size() - under.size());

    // The save written on leaving holds the new place.
    const json save = scenario::DumpSave(dir);
    ASSERT_EQ(save["ObjectOnGridSaveData"].size(), 1u);
    const json& record = save["ObjectOnGridSaveData"][0]["Draggable"];
    EXPECT_EQ(record["Type"], 0);
    EXPECT_EQ(record["Position"], json({{"x", 18}, {"y", 0}, {"z", 15}}));
    EXPECT_EQ(record["Id"], (*placed)["Draggable"]["Id"]);

    // Starting again restores it there, on the same cells.
    const json again = scenario::PlayScript(dir, "frames 3\n", {}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_NE(Building(again, "MainHouse"), nullptr);
    EXPECT_EQ((*Building(again, "MainHouse"))["Draggable"]["Position"], json({18, 0, 15}));
    EXPECT_EQ(again["grid"]["occupied"], Cells(16, 13, 4));
    EXPECT_TRUE(DecorationsIn(again, 16, 20, 13, 17).empty());  // the fresh scenery under it is cleared
    EXPECT_EQ(again["game"]["IsInEditMode"], false);
    EXPECT_EQ(again["errors"], json::array());
}

}  // namespace
