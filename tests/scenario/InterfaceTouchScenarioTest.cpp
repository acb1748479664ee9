#include <gtest/gtest.h>

#include <algorithm>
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

// The next touch after one on the interface is the world's again from its first frame: a growing
// bed tapped right after a panel's close button shows its time left.
TEST(InterfaceTouchScenarioTest, TheTapAfterAClosedPanelReachesTheFarm) {
    const std::string dir = FreshDir("interface-touch-next");
    json growing = json::array({{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"}, {"Type", 3}, {"TotalTime", 30.0},
                                 {"IsReady", false}, {"IsWaiting", false}}});
    scenario::PackSave(dir, {{"ObjectOnGridSaveData", json::array({Building(1, 0, 15, 15, nullptr),
                                                                    Building(2, 9, 6, 12, json::array()),
                                                                    Building(3, 1, 18, 10, growing)})},
                             {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1150}}},
                             {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                             {"TimeTillBattle", 43200.0},
                             {"TimeSaved", "2026-01-01T10:00:00.0000000"}});
    const std::string script = "frames 3\n"
                               "tap-object GridManager/FeedGenerator\n"
                               "frames 2\n"
                               "tap-object \"Canvas/GeneratorPanel(Clone)/CloseButton\"\n"
                               "frames 2\n"
                               "tap-object GridManager/Bed\n"
                               "frames 2\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(std::find(after["panels"].begin(), after["panels"].end(), "ProducibleTimeLeftPanel(Clone)"),
              after["panels"].end())
        << after["panels"];
    EXPECT_EQ(after["errors"], json::array());
}

}  // namespace
