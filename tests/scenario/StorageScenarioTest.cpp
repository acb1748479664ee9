/*
 * Plays one scripted session on a packed save and judges it by JSON dumps. HouseFarm supplies the
 * save, the script writes three dumps on the way, and PlayScript returns the state at the end. The
 * dumps must be taken in order, because later checks compare sounds and coins with the dump
 * before.
 */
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

// The opening quote is left unclosed here: each use appends the rest of the object path and the
// closing quote.
const std::string kStorage = "\"Canvas/StoragePanel(Clone)";
// Carries no quotes, since it is also compared with the plain paths in a dump; the script adds
// them itself.
const std::string kSellPanelPath = "Canvas/StoragePanel(Clone)/InventoryBuySellPanel(Clone)";
// The top right tile, whose sell panel reaches the storage's close button.
const std::string kFeedCount = kStorage + "/ItemsViewport/InventoryItemsHolder/ChickenFeed/NumberOfItemsText\"";

// The main house and two chicken feed in store.
json HouseFarm() {
    const json house = {{"Draggable",
                         {{"Id", "11111111-1111-4111-8111-111111111111"}, {"Type", 0},
                          {"Position", {{"x", 15}, {"y", 0}, {"z", 15}}},
                          {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                        {"ProducibleStates", nullptr}};
    // TimeSaved is the same moment as the --now passed to PlayScript, so the farm has no time away
    // to catch up on. json::array keeps the single house a list of one.
    return {{"ObjectOnGridSaveData", json::array({house})},
            {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1150}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array({{{"Key", "ChickenFeed"}, {"Value", 2}}})}}},
            {"TimeTillBattle", 43200.0},
            {"TimeSaved", "2026-01-01T10:00:00.0000000"}};
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

// An object that is listed but inactive counts as absent.
bool HasObject(const json& dump, const std::string& path) {
    return std::any_of(dump["objects"].begin(), dump["objects"].end(),
                       [&](const json& o) { return o["path"] == path && o["active"] == true; });
}

bool HasPanel(const json& dump, const std::string& name) {
    return std::find(dump["panels"].begin(), dump["panels"].end(), name) != dump["panels"].end();
}

long Played(const json& dump, const std::string& sound) {
    const json& played = dump["audio"]["played"];
    return std::count(played.begin(), played.end(), sound);
}

// A right-hand tile opened by a tap on its count; everything sold, which closes the sell panel;
// opened again with nothing left, Sell is refused without a coins sound; the storage's close
// button was never covered.
TEST(StorageScenarioTest, TheCountOpensTheSellPanelWhichClosesOnceAllIsSoldAndLeavesTheCloseButtonFree) {
    const std::string dir = FreshDir("storage-tile");
    scenario::PackSave(dir, HouseFarm());
    // Used twice: the first tap takes the feed from 2 to 0, the second meets an empty stock.
    const std::string confirm = "tap-object \"" + kSellPanelPath + "/SellPanel/ConfirmButton\"\nframes 2\n";
    const std::string script = "frames 3\n"
                               "tap-object GridManager/MainHouse\n"
                               "frames 2\n"
                               "tap-object " + kFeedCount + "\n"
                               "frames 2\n"
                               "dump " + dir + "/open.json\n" +
                               confirm + "dump " + dir + "/sold.json\n"
                               "tap-object " + kFeedCount + "\n"
                               "frames 2\n" +
                               confirm + "dump " + dir + "/empty.json\n"
                               "tap-object " + kStorage + "/CloseButton\"\n"
                               "frames 2\n";
    RunResult r;
    const json closed = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00"}, &r);
    // Stops here on a failed run, before reading dumps it may never have written.
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    const json open = Dump(dir + "/open.json");
    EXPECT_TRUE(HasObject(open, kSellPanelPath)) << "a tap on the count opens the sell panel";

    const json sold = Dump(dir + "/sold.json");
    EXPECT_EQ(sold["inventory"]["ChickenFeed"], 0);
    // Exactly one more than before the tap, so two feed sold together make one sound.
    EXPECT_EQ(Played(sold, "coins"), Played(open, "coins") + 1);
    EXPECT_FALSE(HasObject(sold, kSellPanelPath)) << "nothing left to sell";
    EXPECT_TRUE(HasPanel(sold, "StoragePanel(Clone)"));

    const json empty = Dump(dir + "/empty.json");
    // The refused sale leaves the panel open, unlike the sale that emptied the stock.
    EXPECT_TRUE(HasObject(empty, kSellPanelPath));
    EXPECT_EQ(Played(empty, "coins"), Played(sold, "coins")) << "selling none is no sale";
    EXPECT_EQ(Played(empty, "refuse"), Played(sold, "refuse") + 1);
    EXPECT_EQ(empty["player"]["CoinsAmount"], sold["player"]["CoinsAmount"]);

    // The sell panel was still open in the last dump, so the closing tap had to land beside it.
    EXPECT_FALSE(HasPanel(closed, "StoragePanel(Clone)")) << "the close button was under the sell panel";
    EXPECT_EQ(closed["errors"], json::array());
}

}  // namespace
