/*
 * Plays scripted runs of the real game on a small packed farm and checks that coins, stock and
 * building levels agree between the state dumps and the save on disk. Each test empties its
 * folder, packs the same farm, sends a script through PlayScript and reads the dumps: those named
 * in the script hold moments along the way, the one PlayScript returns holds the end. The exit
 * code is asserted before the named dumps are parsed, since a failed run may not have written
 * them. Prices and yields mostly come from the dump's own catalogue, so the sums follow it when it
 * changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

// The same instant as TimeSaved in PackFarm, so loading the farm credits no time away to the
// crops.
const char* kStart = "2026-01-01T10:00:00";
// The opening quote is left unclosed on purpose: each script line appends the rest of the object
// path and then the closing quote. kSellPanel is built from this string, so it has to stay below
// it.
const std::string kStorage = "\"Canvas/StoragePanel(Clone)";
const std::string kSellPanel = kStorage + "/InventoryBuySellPanel(Clone)";
const std::string kLevelPanel = "\"Canvas/LevelPanel(Clone)";

// The id must differ between records. A null for states, as the main house has, is kept as a JSON
// null rather than an empty array.
json Record(const std::string& id, int type, float x, float z, int level, json states) {
    return {{"Draggable",
             {{"Id", id},
              {"Type", type},
              {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
              {"Level", level}}},
            {"ProducibleStates", states}};
}

// The type here numbers the product, not the building as in Record: 0 is corn in this function and
// the main house in that one.
json State(const std::string& id, int type, float totalTime, bool ready) {
    return {{"Id", id}, {"Type", type}, {"TotalTime", totalTime}, {"IsReady", ready}, {"IsWaiting", false}};
}

// A farm saved a moment before the run starts: the main house, a bed with ripe corn, an apple
// tree early in its fruit, four corn and seven apples in storage.
void PackFarm(const std::string& dir) {
    // Building types are 0 for the main house, 1 for the bed and 2 for the apple tree;
    // SavedBuilding is called with the same numbers. The corn is ready, so the first tap on the
    // bed harvests it, while the apple has no time on it and stays unripe through these short
    // runs.
    const json save = {
        {"ObjectOnGridSaveData",
         {Record("11111111-1111-4111-8111-111111111111", 0, 15, 15, 0, nullptr),
          Record("22222222-2222-4222-8222-222222222222", 1, 11, 15, 0,
                 {State("33333333-3333-4333-8333-333333333333", 0, 130, true)}),
          Record("44444444-4444-4444-8444-444444444444", 2, 11, 11, 0,
                 {State("55555555-5555-4555-8555-555555555555", 6, 0, false)})}},
        {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1150}}},
        {"Inventory", {{"InventoryItemsSaveData", {{{"Key", "Corn"}, {"Value", 4}}, {{"Key", "Apple"}, {"Value", 7}}}}}},
        {"TimeTillBattle", 43200.0},
        {"TimeSaved", "2026-01-01T10:00:00.0000000"}};
    scenario::WriteFile(dir + "/packed.json", save.dump());
    std::filesystem::create_directories(dir + "/saves");
    const RunResult r = scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/packed.json", scenario::SavePath(dir)});
    // A fatal assertion needs a function returning void, and it leaves only PackFarm: the calling
    // test still goes on to its own run.
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

// An unknown name gives a JSON null. Converting a field of it to a number throws, so a missing
// entry fails the test instead of passing as zero.
json Entry(const json& dump, const std::string& type) {
    for (const auto& e : dump["catalogue"])
        if (e["ProducibleType"] == type) return e;
    return nullptr;
}

// Answers the first match, which is enough because the packed farm has one building of each type.
// Dumps give types as names, saves as numbers, hence the separate SavedBuilding.
json BuildingOf(const json& dump, const std::string& type) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == type) return b;
    return nullptr;
}

json SavedBuilding(const json& save, int type) {
    for (const auto& r : save["ObjectOnGridSaveData"])
        if (r["Draggable"]["Type"] == type) return r;
    return nullptr;
}

// Minus one means the key is not listed at all, which keeps it apart from an item listed with a
// count of 0.
int SavedCount(const json& save, const std::string& key) {
    for (const auto& item : save["Inventory"]["InventoryItemsSaveData"])
        if (item["Key"] == key) return item["Value"];
    return -1;
}

// Compares whole names, so the caller has to include the "(Clone)" ending.
bool Open(const json& dump, const std::string& panel) {
    return std::find(dump["panels"].begin(), dump["panels"].end(), panel) != dump["panels"].end();
}

// Harvest the ripe corn, tap the main house, sell all the corn, then buy one back.
TEST(EconomyScenarioTest, HarvestedCornSoldFromTheStorageRaisesTheCoinsAndTheSaveAgrees) {
    const std::string dir = FreshDir("economy-sell");
    PackFarm(dir);
    const std::string script = "frames 3\n"
                               "tap-object GridManager/Bed\n"
                               "frames 2\n"
                               "tap-object GridManager/MainHouse\n"
                               "frames 2\n"
                               "dump " + dir + "/storage.json\n"
                               "tap-object " + kStorage + "/ItemsViewport/InventoryItemsHolder/Corn/ItemImage\"\n"
                               "frames 2\n"
                               "dump " + dir + "/sell.json\n"
                               "tap-object " + kSellPanel + "/SellPanel/ConfirmButton\"\n"
                               "frames 2\n"
                               "dump " + dir + "/sold.json\n"
                               // All sold closed the sell panel: the tile opens it again to buy.
                               "tap-object " + kStorage + "/ItemsViewport/InventoryItemsHolder/Corn/ItemImage\"\n"
                               "frames 2\n"
                               "tap-object " + kSellPanel + "/BuyPanel/BuyButton\"\n"
                               "frames 2\n";
    RunResult r;
    // No dump command follows the purchase in the script: the dump written at the end of the run
    // is the state after buying.
    const json bought = PlayScript(dir, script, {"--now", kStart}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json storage = Dump(dir + "/storage.json");
    const json sell = Dump(dir + "/sell.json");
    const json sold = Dump(dir + "/sold.json");
    const json corn = Entry(bought, "Corn");
    ASSERT_TRUE(corn.is_object());

    // Four packed ears plus the yield of one harvest; with a yield of 2 that makes 6, and all 6
    // are expected to go in the single confirmed sale.
    const int held = 4 + corn["IncreaseOnCollection"].get<int>();
    EXPECT_EQ(storage["inventory"]["Corn"], held);
    EXPECT_TRUE(Open(storage, "StoragePanel(Clone)"));
    EXPECT_TRUE(Open(sell, "StoragePanel(Clone)"));

    // Taken after the harvest and before the sale, so that the difference to the sold dump is the
    // sale alone.
    const int coins = storage["player"]["CoinsAmount"];
    EXPECT_EQ(sold["player"]["CoinsAmount"], coins + held * corn["CoinsToSell"].get<int>());
    // A count of 0 is expected, not a missing key: the item stays listed after its last unit is
    // sold.
    EXPECT_EQ(sold["inventory"]["Corn"], 0);
    EXPECT_EQ(sold["inventory"]["Apple"], 7);
    EXPECT_TRUE(Open(sold, "StoragePanel(Clone)")) << "the storage stays open after a sale";

    // One unit bought back: coins and count move together.
    EXPECT_EQ(bought["player"]["CoinsAmount"], sold["player"]["CoinsAmount"].get<int>() - corn["CoinsToBuy"].get<int>());
    EXPECT_EQ(bought["inventory"]["Corn"], 1);
    EXPECT_EQ(bought["errors"], json::array());

    // PlayScript returns after the game has exited, so the file is final and can be compared with
    // the last dump without waiting.
    const json save = scenario::DumpSave(dir);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["PlayerProgress"]["CoinsAmount"], bought["player"]["CoinsAmount"]);
    EXPECT_EQ(SavedCount(save, "Corn"), 1);
    EXPECT_EQ(SavedCount(save, "Apple"), 7);
}

// Harvest the bed, improve it for coins from its level panel, plant corn again: the new crop
// takes the reduced time, and the level is saved.
TEST(EconomyScenarioTest, ABedImprovedForCoinsGrowsItsNextCropInTheReducedTime) {
    const std::string dir = FreshDir("economy-improve-bed");
    PackFarm(dir);
    // The first tap both harvests the corn and opens the level panel, so the improve button can
    // follow directly. The bed is empty by the second tap, and the drag then plants a crop that
    // starts at level 1.
    const std::string script = "frames 3\n"
                               "tap-object GridManager/Bed\n"
                               "frames 2\n"
                               "dump " + dir + "/panel.json\n"
                               "tap-object " + kLevelPanel + "/ImproveButton\"\n"
                               "frames 2\n"
                               "dump " + dir + "/improved.json\n"
                               "tap-object GridManager/Bed\n"
                               "frames 2\n"
                               "drag-object Corn GridManager/Bed 0.5\n"
                               "frames 2\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", kStart}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json panel = Dump(dir + "/panel.json");
    const json improved = Dump(dir + "/improved.json");
    EXPECT_TRUE(Open(panel, "LevelPanel(Clone)"));
    EXPECT_TRUE(Open(improved, "LevelPanel(Clone)"));
    EXPECT_EQ(BuildingOf(improved, "Bed")["Draggable"]["Level"], 1);
    // The price of the first level is written out here, unlike the sale prices above, so changing
    // it in the game means changing it here.
    EXPECT_EQ(improved["player"]["CoinsAmount"], panel["player"]["CoinsAmount"].get<int>() - 100);

    const json bed = BuildingOf(after, "Bed");
    ASSERT_TRUE(bed.is_object());
    // The harvested corn must be gone from the bed, leaving the newly planted one as its single
    // state.
    ASSERT_EQ(bed["states"].size(), 1u);
    EXPECT_EQ(bed["states"][0]["Type"], "Corn");
    // The catalogue keeps the unreduced time whatever the bed's level, while the state carries its
    // own. At level 1 a crop of 600 s would be expected to take 540 s.
    const double full = Entry(after, "Corn")["TimeToProduce"];
    EXPECT_NEAR(bed["states"][0]["TimeToProduce"].get<double>(), full * 0.9, 1e-3);
    EXPECT_EQ(after["errors"], json::array());

    const json save = scenario::DumpSave(dir);
    EXPECT_EQ(SavedBuilding(save, 1)["Draggable"]["Level"], 1);
}

// The tree's level panel, its rewarded advertisement watched to the end: one level up, no coins.
TEST(EconomyScenarioTest, ATreeImprovedThroughTheRewardedAdvertisementCostsNoCoins) {
    const std::string dir = FreshDir("economy-reward");
    PackFarm(dir);
    // The watching dump comes two frames after the tap, with the advertisement still playing; the
    // wait of 6 then carries the run past its end, where the level is granted.
    const std::string script = "frames 3\n"
                               "tap-object GridManager/AppleTree\n"
                               "frames 2\n"
                               "dump " + dir + "/panel.json\n"
                               "tap-object " + kLevelPanel + "/RewardedImproveButton\"\n"
                               "frames 2\n"
                               "dump " + dir + "/watching.json\n"
                               "wait 6\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", kStart}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json panel = Dump(dir + "/panel.json");
    const json watching = Dump(dir + "/watching.json");
    // The advertisement has to be loaded before the button is tapped, otherwise the later checks
    // would have nothing to show.
    EXPECT_TRUE(panel["ads"]["rewardedLoaded"]);
    EXPECT_EQ(watching["ads"]["rewardedShown"], 1);
    EXPECT_EQ(BuildingOf(watching, "AppleTree")["Draggable"]["Level"], 0) << "no reward before the end";

    EXPECT_EQ(BuildingOf(after, "AppleTree")["Draggable"]["Level"], 1);
    // Tapping the unripe tree harvests nothing, so the coins have to be exactly those of the first
    // dump.
    EXPECT_EQ(after["player"]["CoinsAmount"], panel["player"]["CoinsAmount"]);
    EXPECT_TRUE(after["ads"]["rewardedLoaded"]) << "the next one has loaded";
    EXPECT_TRUE(Open(after, "LevelPanel(Clone)"));
    const json tree = BuildingOf(after, "AppleTree");
    ASSERT_EQ(tree["states"].size(), 1u);
    // The script starts no new fruit, so this checks that the shorter time reaches a production
    // already under way, where the bed test checks a crop planted after the improvement.
    EXPECT_NEAR(tree["states"][0]["TimeToProduce"].get<double>(),
                Entry(after, "Apple")["TimeToProduce"].get<double>() * 0.9, 1e-3);
    EXPECT_EQ(after["errors"], json::array());
    EXPECT_EQ(SavedBuilding(scenario::DumpSave(dir), 2)["Draggable"]["Level"], 1);
}

// Paused and resumed while the advertisement plays: nothing is saved and the farm is not loaded
// again. The run ends while it still plays, so the save is the one written as it began.
TEST(EconomyScenarioTest, PauseAndResumeDuringTheAdvertisementNeitherSaveNorReload) {
    const std::string dir = FreshDir("economy-pause");
    PackFarm(dir);
    // The clock jumps while the advertisement plays, so that a save made at the pause would carry
    // a clearly later time than the one made when it began.
    const std::string script = "frames 3\n"
                               "tap-object GridManager/AppleTree\n"
                               "frames 2\n"
                               "tap-object " + kLevelPanel + "/RewardedImproveButton\"\n"
                               "frames 2\n"
                               "clock 1000\n"
                               "pause\n"
                               "resume\n"
                               "frames 3\n"
                               "dump " + dir + "/resumed.json\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", kStart}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json resumed = Dump(dir + "/resumed.json");
    // Not reloaded: the panel the advertisement belongs to is still there.
    EXPECT_TRUE(Open(resumed, "LevelPanel(Clone)"));
    EXPECT_EQ(resumed["ads"]["rewardedShown"], 1);

    const json save = scenario::DumpSave(dir);
    ASSERT_TRUE(save.is_object());
    const std::string saved = save["TimeSaved"];
    // Timestamps of this fixed layout sort as text in the order of time. The jump of 1000 s puts
    // the pause at about 10:16:40, so a save written there would land beyond this bound.
    EXPECT_LT(saved, "2026-01-01T10:10:00") << "written when the advertisement began, not at the pause";
    EXPECT_GT(saved, kStart);
    // The run stops before the advertisement ends, so the reward must not have reached the file.
    EXPECT_EQ(SavedBuilding(save, 2)["Draggable"]["Level"], 0);
}

}  // namespace
