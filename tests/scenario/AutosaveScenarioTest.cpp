// A phone may kill the game at any moment without a word: what was played a while before must be
// on disk already.
#include <gtest/gtest.h>

#include <string>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"
#include "scenario/RunningGame.h"

using nlohmann::json;
using scenario::DumpSave;
using scenario::FreshDir;

namespace {

// Pans the view to free ground, opens the builder and buys a bed.
const char* kBuyABed =
    "drag 900 500 600 250 0.5\n"
    "wait 2\n"
    "tap-object Canvas/BuildButton\n"
    "frames 2\n"
    "tap-object Bed\n"
    "frames 2\n"
    "tap-object Canvas/ConfirmButton\n"
    "frames 2\n";

json Beds(const json& save) {
    json beds = json::array();
    for (const auto& record : save["ObjectOnGridSaveData"])
        if (record["Draggable"]["Type"] == 1) beds.push_back(record);
    return beds;
}

TEST(AutosaveScenarioTest, AKillLongAfterAPurchaseKeepsItAndAnIdleFarmIsNotWritten) {
    const std::string dir = FreshDir("autosave-kill");
    scenario::PackSave(dir, {{"ObjectOnGridSaveData", json::array()},
                             {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
                             {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                             {"TimeTillBattle", 43200.0},
                             {"TimeSaved", "2026-01-01T10:00:00.0000000"}});
    const std::string packed = scenario::ReadFile(scenario::SavePath(dir));
    scenario::RunningGame game({"--data-dir", dir, "--now", "2026-01-01T10:00:00", "--seed", "1"});

    // Nothing played, nothing written.
    game.Send("frames 3\nwait 20\ndump " + dir + "/idle.json\n");
    ASSERT_FALSE(game.AwaitDump(dir + "/idle.json").is_null());
    EXPECT_EQ(scenario::ReadFile(scenario::SavePath(dir)), packed);

    // A purchase, then 15 s of play and the game waits for its next line; the save was handed to
    // the writer thread well before, which puts it in place in its own time.
    game.Send(std::string(kBuyABed) + "wait 15\ndump " + dir + "/later.json\n");
    const json later = game.AwaitDump(dir + "/later.json");
    ASSERT_FALSE(later.is_null());
    ASSERT_LT(later["player"]["CoinsAmount"], 1000) << "the bed was not bought";
    scenario::AwaitSave(dir, [](const json& save) { return !Beds(save).empty(); });
    game.Kill();

    const json save = DumpSave(dir);
    ASSERT_FALSE(save.is_null());
    ASSERT_EQ(Beds(save).size(), 1u) << save;
    EXPECT_TRUE(Beds(save)[0]["Draggable"]["Position"].is_object());
    EXPECT_EQ(save["PlayerProgress"]["CoinsAmount"], later["player"]["CoinsAmount"]);
}

}  // namespace
