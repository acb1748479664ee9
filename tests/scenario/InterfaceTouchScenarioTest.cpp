#include <gtest/gtest.h>

#include <string>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

json Building(int n, int type, int x, int z, json states) {
    char id[40];
    std::snprintf(id, sizeof id, "%08d-1111-4111-8111-111111111111", n);
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", states}};
}

// The house, a feed generator at (6, 12) and the given farm at (22, 17), which lies under the
// generator panel's close button at 1280x720.
json FarmBehindTheCloseButton(int farmType, json animals) {
    return {{"ObjectOnGridSaveData", json::array({Building(1, 0, 15, 15, nullptr), Building(2, 9, 6, 12, json::array()),
                                                  Building(3, farmType, 22, 17, animals)})},
            {"PlayerProgress", {{"XPAmount", 100000}, {"CoinsAmount", 1150}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
            {"TimeTillBattle", 43200.0},
            {"TimeSaved", "2026-01-01T10:00:00.0000000"}};
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

// The tap on a panel's close button is the button's alone: the farm (or its animals) lying behind
// it opens nothing, and the panels left are those that were open less the two closed (the
// generator's own and its level panel).
TEST(InterfaceTouchScenarioTest, ClosingThePanelOverAFarmOpensNothingOfTheFarm) {
    struct Case {
        const char* what;
        int farmType;
        json animals;
    };
    const Case cases[] = {
        {"cow farm, no cows", 5, json::array()},
        {"chicken farm, three asleep", 4, json::array({nullptr, nullptr, nullptr})},
    };
    for (const Case& c : cases) {
        const std::string dir = FreshDir("interface-touch");
        scenario::PackSave(dir, FarmBehindTheCloseButton(c.farmType, c.animals));
        const std::string script = "frames 3\n"
                                   "tap-object GridManager/FeedGenerator\n"
                                   "frames 2\n"
                                   "dump " + dir + "/open.json\n"
                                   "tap-object \"Canvas/GeneratorPanel(Clone)/CloseButton\"\n"
                                   "frames 2\n";
        RunResult r;
        const json after = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00", "--seed", "3"}, &r);
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.stderrText;
        const json open = Dump(dir + "/open.json");
        json expected = json::array();
        for (const auto& panel : open["panels"])
            if (panel != "GeneratorPanel(Clone)" && panel != "LevelPanel(Clone)") expected.push_back(panel);
        EXPECT_EQ(after["panels"], expected) << c.what;
        EXPECT_EQ(after["errors"], json::array()) << c.what;
    }
}

}  // namespace
