#include <gtest/gtest.h>

#include <string>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

// Both scenarios pan the view first so that a bought building is offered on free ground.
const char* kPanAndOpenBuilder =
    "frames 3\n"
    "drag 900 500 600 250 0.5\n"
    "wait 2\n"
    "tap-object Canvas/BuildButton\n"
    "frames 2\n";

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

json CatalogueEntry(const json& dump, const std::string& type) {
    for (const auto& e : dump["catalogue"])
        if (e["ProducibleType"] == type) return e;
    return nullptr;
}

json BuildingOf(const json& dump, const std::string& type) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == type && !b["Draggable"]["Position"].is_null()) return b;
    return nullptr;
}

bool HasObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return true;
    return false;
}

// The builder's card for a kind whose name has a space ("Apple Tree"), where a script can only tap
// a point: found in a first run that only opens the builder.
std::string CardPoint(const std::string& dir, const std::string& card) {
    const json open = PlayScript(dir, std::string(kPanAndOpenBuilder) + "frames 2\n");
    for (const auto& o : open["objects"]) {
        const std::string path = o["path"];
        if (path.size() > card.size() && path.compare(path.size() - card.size() - 1, std::string::npos, "/" + card) == 0 &&
            o["screen"].is_array())
            return std::to_string(o["screen"][0].get<double>()) + " " + std::to_string(o["screen"][1].get<double>());
    }
    ADD_FAILURE() << "no card " << card;
    return "0 0";
}

// Buy a bed, plant corn on it from the planting strip, let it grow, come back when it is ripe and
// collect it by a tap.
TEST(ProductionScenarioTest, APlantedBedRipensAndATapCollectsTheCatalogueYieldAndXP) {
    const std::string dir = FreshDir("production-bed");
    const std::string script = std::string(kPanAndOpenBuilder) +
                               "tap-object Bed\n"
                               "frames 2\n"
                               "tap-object Canvas/ConfirmButton\n"
                               "frames 2\n"
                               // The next bed is offered at once; leaving edit mode puts it back.
                               "tap-object Canvas/EditModeToggle\n"
                               "frames 2\n"
                               "tap-object GridManager/Bed\n"
                               "frames 2\n"
                               "dump " + dir + "/open.json\n"
                               "drag-object Corn GridManager/Bed 0.5\n"
                               "frames 2\n"
                               "dump " + dir + "/planted.json\n"
                               // Past the first of three stages of its 120 s, then away for the rest.
                               "wait 45\n"
                               "dump " + dir + "/growing.json\n"
                               "pause\n"
                               "clock 80\n"
                               "resume\n"
                               "frames 5\n"
                               "dump " + dir + "/ripe.json\n"
                               "tap-object GridManager/Bed\n"
                               "frames 2\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json open = Dump(dir + "/open.json");
    const json planted = Dump(dir + "/planted.json");
    const json growing = Dump(dir + "/growing.json");
    const json ripe = Dump(dir + "/ripe.json");
    const json corn = CatalogueEntry(after, "Corn");
    ASSERT_TRUE(corn.is_object());

    // The tap on the empty bed opened the strip; lifting the finger on the bed closed it.
    EXPECT_NE(std::find(open["panels"].begin(), open["panels"].end(), "PlantingPanel(Clone)"), open["panels"].end());
    EXPECT_EQ(std::find(planted["panels"].begin(), planted["panels"].end(), "PlantingPanel(Clone)"),
              planted["panels"].end());
    const json plantedBed = BuildingOf(planted, "Bed");
    ASSERT_TRUE(plantedBed.is_object());
    ASSERT_EQ(plantedBed["states"].size(), 1u);
    EXPECT_EQ(plantedBed["states"][0]["Type"], "Corn");
    EXPECT_EQ(plantedBed["states"][0]["TimeToProduce"], corn["TimeToProduce"]);

    ASSERT_EQ(corn["TimeToProduce"], 120) << "the timings below assume two minutes of growing";
    EXPECT_EQ(BuildingOf(growing, "Bed")["states"][0]["IsReady"], false);
    EXPECT_TRUE(HasObject(growing, "GridManager/Bed/Corn_Stage2(Clone)"));
    EXPECT_EQ(BuildingOf(ripe, "Bed")["states"][0]["IsReady"], true);
    EXPECT_TRUE(HasObject(ripe, "GridManager/Bed/Corn_Ripe(Clone)"));
    EXPECT_EQ(ripe["inventory"]["Corn"], 0);

    // Collected: the catalogue's yield and XP, and the bed is empty again.
    EXPECT_EQ(after["inventory"]["Corn"], corn["IncreaseOnCollection"]);
    EXPECT_EQ(after["player"]["XPAmount"], corn["XPForCollection"]);
    EXPECT_EQ(BuildingOf(after, "Bed")["states"], json::array());
    EXPECT_FALSE(HasObject(after, "GridManager/Bed/Corn_Ripe(Clone)"));
    EXPECT_EQ(after["errors"], json::array());

    // Saved empty.
    const json save = scenario::DumpSave(dir);
    bool bedSaved = false;
    for (const auto& record : save["ObjectOnGridSaveData"])
        if (record["Draggable"]["Type"] == 1) {
            bedSaved = true;
            EXPECT_EQ(record["ProducibleStates"], json::array());
        }
    EXPECT_TRUE(bedSaved);
}

// Buy an apple tree, come back when the fruit is ripe, tap the tree: the fruit is collected and
// the next one starts at once as a new record.
TEST(ProductionScenarioTest, ARipeTreeCollectedStartsTheNextFruitWithANewRecord) {
    const std::string probeDir = FreshDir("production-tree-probe");
    const std::string card = CardPoint(probeDir, "Apple Tree");
    const std::string dir = FreshDir("production-tree");
    const std::string script = std::string(kPanAndOpenBuilder) +
                               "tap " + card + "\n"
                               "frames 2\n"
                               "tap-object Canvas/ConfirmButton\n"
                               "frames 2\n"
                               "dump " + dir + "/placed.json\n"
                               "pause\n"
                               "clock 1800\n"
                               "resume\n"
                               "frames 3\n"
                               "dump " + dir + "/ripe.json\n"
                               "tap-object GridManager/AppleTree\n"
                               "frames 2\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json placed = Dump(dir + "/placed.json");
    const json ripe = Dump(dir + "/ripe.json");
    const json apple = CatalogueEntry(after, "Apple");
    ASSERT_TRUE(apple.is_object());
    ASSERT_LE(apple["TimeToProduce"].get<int>(), 1800) << "the time away must ripen an apple";

    // Placing the tree started its production.
    const json placedTree = BuildingOf(placed, "AppleTree");
    ASSERT_TRUE(placedTree.is_object()) << placed["buildings"];
    ASSERT_EQ(placedTree["states"].size(), 1u);
    EXPECT_EQ(placedTree["states"][0]["Type"], "Apple");
    EXPECT_EQ(placedTree["states"][0]["IsReady"], false);
    const std::string firstId = placedTree["states"][0]["Id"];

    // Back after the time away: the same record, ripe, with its ready panel over the tree.
    const json ripeState = BuildingOf(ripe, "AppleTree")["states"][0];
    EXPECT_EQ(ripeState["Id"], firstId);
    EXPECT_EQ(ripeState["IsReady"], true);
    bool panelShown = false;
    for (const auto& o : ripe["objects"])
        panelShown |= o["path"].get<std::string>().rfind("GridManager/AppleTree/ProducibleReadyPanel", 0) == 0;
    EXPECT_TRUE(panelShown);

    const json nextState = BuildingOf(after, "AppleTree")["states"][0];
    EXPECT_NE(nextState["Id"], firstId);
    EXPECT_EQ(nextState["IsReady"], false);
    EXPECT_LT(nextState["TotalTime"].get<double>(), 1.0);
    EXPECT_EQ(after["inventory"]["Apple"], apple["IncreaseOnCollection"]);
    EXPECT_EQ(after["player"]["XPAmount"], apple["XPForCollection"]);
    EXPECT_EQ(after["errors"], json::array());
}

}  // namespace
