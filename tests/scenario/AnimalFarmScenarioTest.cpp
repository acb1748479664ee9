/*
 * Plays whole game sessions from text scripts and checks the JSON state they dump, along with the
 * save they leave behind. Screen points are not written down for cards, feed or chickens: a probe
 * run dumps them, and the next script is built from those points, so both runs must start from the
 * same state. A folder made by FreshDir holds one line of play, and runs in the same folder
 * continue from its save. To set up a situation, the tests pack a save from JSON, either edited
 * from an earlier run or written from scratch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

// A building's save record, unturned at level 0.
json Placed(const char* id, int type, int x, int z, json states) {
    // The length of the states array is the number of animals, and a null entry is an animal
    // asleep: [null] is a farm with one sleeping chicken. A building that holds no animals gets
    // null in place of the array. Type is a number here, while the dumps give it as a name.
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", z}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", std::move(states)}};
}

// All chickens of a farm share this one path, so the tests tell them apart by their order in the
// dump.
const std::string kChicken = "GridManager/ChickenFarm/Chicken(Clone)";
const std::string kReadyPanel = kChicken + "/ProducibleReadyPanel(Clone)";

// Pans to free ground and opens the builder on its farms tab.
const char* kOpenFarmsTab =
    "frames 3\n"
    "drag 900 500 600 250 0.5\n"
    "wait 2\n"
    "tap-object Canvas/BuildButton\n"
    "frames 2\n"
    "tap 385 358\n"
    "frames 2\n";

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

// Gives the "x y" form the script's tap, down and move commands take: [385, 358] becomes
// "385.000000 358.000000".
std::string Point(const json& screen) {
    return std::to_string(screen[0].get<double>()) + " " + std::to_string(screen[1].get<double>());
}

// The screen points of every object on that path, in hierarchy order.
std::vector<std::string> PointsOf(const json& dump, const std::string& path) {
    // Objects without a screen point are left out, so the size of the result counts those that
    // have one and not everything on the path.
    std::vector<std::string> points;
    for (const auto& o : dump["objects"])
        if (o["path"] == path && o["screen"].is_array()) points.push_back(Point(o["screen"]));
    return points;
}

std::string CardPoint(const json& dump, const std::string& card) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        // Matches the last part of the path, slash included, so a longer name that merely ends in
        // the card's name does not count. For "A/Chicken Farm", 14 - 12 - 1 = 1, and the
        // comparison starts at the slash. The size check keeps that subtraction from wrapping
        // below zero.
        if (path.size() > card.size() && path.compare(path.size() - card.size() - 1, std::string::npos, "/" + card) == 0 &&
            o["screen"].is_array())
            return Point(o["screen"]);
    }
    // A function that returns a value cannot use the fatal assertions, so the failure is recorded
    // and a well-formed point goes back to keep the script readable.
    ADD_FAILURE() << "no card " << card;
    return "0 0";
}

// Returns the first chicken farm, or null when there is none. Indexing that null result yields
// null again instead of throwing, so a missing farm shows up as a failed comparison of its states.
json FarmOf(const json& dump) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Type"] == "ChickenFarm") return b;
    return nullptr;
}

// The expected yields are read from the game's own catalogue, so changing an egg's amount or XP
// does not break the test.
json CatalogueEntry(const json& dump, const std::string& type) {
    for (const auto& e : dump["catalogue"])
        if (e["ProducibleType"] == type) return e;
    return nullptr;
}

size_t Count(const json& list, const std::string& name) { return std::count(list.begin(), list.end(), name); }

// Lets a probe run play on a copy, because a run writes its progress back to the save it was
// started from. The folder is made first since copy_file does not create missing ones.
void CopySave(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to + "/saves");
    std::filesystem::copy_file(scenario::SavePath(from), scenario::SavePath(to),
                               std::filesystem::copy_options::overwrite_existing);
}

// Buy a chicken farm and add three chickens through its buy-animals panel; with chicken feed
// given through a packed save, feed two by dragging from the strip, come back when their eggs are
// ready and collect them by tapping the ready bubbles.
TEST(AnimalFarmScenarioTest, ThreeChickensTwoFedByDraggingLayEggsCollectedFromTheirBubbles) {
    // 1. Buy the farm and three chickens.
    const std::string probe = FreshDir("farm-probe");
    // This run only learns where the farm's card lies. The purchase below starts in another fresh
    // folder and repeats the same opening steps, so the card is at the same point.
    const json builder = PlayScript(probe, kOpenFarmsTab);
    const std::string card = CardPoint(builder, "Chicken Farm");

    const std::string bought = FreshDir("farm-bought");
    // The dump stands before the first tap on the add button, so it shows the panel as opened by
    // tapping the farm.
    const std::string buy = std::string(kOpenFarmsTab) + "tap " + card + "\n" +
                            "frames 2\n"
                            "tap-object Canvas/ConfirmButton\n"
                            "frames 2\n"
                            "tap-object GridManager/ChickenFarm\n"
                            "frames 2\n"
                            "dump " + bought + "/panel.json\n" +
                            "tap-object \"Canvas/BuyAnimalsPanel(Clone)/AddAnimalButton\"\n"
                            "frames 2\n"
                            "tap-object \"Canvas/BuyAnimalsPanel(Clone)/AddAnimalButton\"\n"
                            "frames 2\n"
                            "tap-object \"Canvas/BuyAnimalsPanel(Clone)/AddAnimalButton\"\n"
                            "frames 2\n";
    RunResult r;
    const json afterBuying = PlayScript(bought, buy, {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json panel = Dump(bought + "/panel.json");
    EXPECT_EQ(Count(panel["panels"], "BuyAnimalsPanel(Clone)"), 1u);
    ASSERT_TRUE(FarmOf(afterBuying).is_object());
    // One null per chicken: bought animals start asleep, with nothing in production, which the
    // three sleeping texts below confirm.
    EXPECT_EQ(FarmOf(afterBuying)["states"], json::array({nullptr, nullptr, nullptr}));
    EXPECT_EQ(PointsOf(afterBuying, kChicken).size(), 3u);
    EXPECT_EQ(Count(afterBuying["panels"], "SleepingTextPanel(Clone)"), 3u);
    EXPECT_EQ(Count(afterBuying["panels"], "BuyAnimalsPanel(Clone)"), 1u);
    EXPECT_EQ(afterBuying["errors"], json::array());

    // 2. Chicken feed for the player, packed into the save.
    json save = scenario::DumpSave(bought);
    ASSERT_TRUE(save.is_object());
    // Three portions for two feedings, so that the count left over, 3 - 2 = 1, shows that each
    // chicken took exactly one.
    save["Inventory"]["InventoryItemsSaveData"].push_back({{"Key", "ChickenFeed"}, {"Value", 3}});
    const std::string fed = FreshDir("farm-fed");
    scenario::WriteFile(fed + "/packed.json", save.dump());
    std::filesystem::create_directories(fed + "/saves");
    ASSERT_EQ(scenario::Run(OATVALE_SAVE_BIN, {"pack", fed + "/packed.json", scenario::SavePath(fed)}).exitCode, 0);

    // 3. Where the chickens stand after loading and where the feed is in the strip: a first run
    // that only opens the strip (the same seed draws the same spots).
    const std::vector<std::string> args = {"--now", "2026-01-01T10:00:00", "--seed", "5"};
    const std::string openStrip = "frames 3\n"
                                  "tap-object " + kChicken + "\n"
                                  "frames 2\n";
    const std::string stripProbe = FreshDir("farm-strip-probe");
    // The probe must not touch the save in the fed folder: the feeding run has to load the same
    // state with the same seed, or the points found here would miss the chickens.
    CopySave(fed, stripProbe);
    const json strip = PlayScript(stripProbe, openStrip, args);
    const std::vector<std::string> chickens = PointsOf(strip, kChicken);
    ASSERT_EQ(chickens.size(), 3u);
    const std::vector<std::string> feed =
        PointsOf(strip, "Canvas/PlantingPanel(Clone)/TopPanel/ItemsViewport/ItemsHolder/ChickenFeed");
    // The three portions are one item in the strip with a count of 3, not three items.
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(strip["inventory"]["ChickenFeed"], 3);

    // 4. Feed the second and the third by one drag over both, wait a while, leave.
    const std::string feeding = openStrip + "down " + feed[0] + "\n" + "move " + feed[0] + "\n" +
                                "move " + chickens[1] + "\n" + "move " + chickens[1] + "\n" + "move " + chickens[2] +
                                "\n" + "move " + chickens[2] + "\n" + "up\n" + "frames 2\n" +
                                "dump " + fed + "/fed.json\n" + "wait 300\n";
    const json afterFeeding = PlayScript(fed, feeding, args, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json justFed = Dump(fed + "/fed.json");
    EXPECT_EQ(justFed["inventory"]["ChickenFeed"], 1);
    EXPECT_EQ(Count(justFed["panels"], "PlantingPanel(Clone)"), 0u) << "lifting the finger closes the strip";
    EXPECT_EQ(Count(justFed["panels"], "SleepingTextPanel(Clone)"), 1u);
    const json states = FarmOf(afterFeeding)["states"];
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[0].is_null());
    for (int i : {1, 2}) {
        ASSERT_TRUE(states[i].is_object()) << states;
        EXPECT_EQ(states[i]["Type"], "Egg");
        // TotalTime counts up from the feeding, so it is near the 300 seconds waited; the
        // tolerance of 2 covers the frames around the wait. The egg is not ready yet at this age.
        EXPECT_NEAR(states[i]["TotalTime"].get<double>(), 300, 2);
        EXPECT_EQ(states[i]["IsReady"], false);
    }
    EXPECT_EQ(afterFeeding["errors"], json::array());

    // The save holds the same: one entry per chicken, the sleeping one empty, and it round-trips.
    const json saved = scenario::DumpSave(fed);
    json savedFarm;
    // The save stores types as numbers: 4 in Draggable is the chicken farm, and 4 in a producible
    // state is the egg, which the dumps call "ChickenFarm" and "Egg".
    for (const auto& record : saved["ObjectOnGridSaveData"])
        if (record["Draggable"]["Type"] == 4) savedFarm = record;
    ASSERT_TRUE(savedFarm.is_object());
    ASSERT_EQ(savedFarm["ProducibleStates"].size(), 3u);
    EXPECT_TRUE(savedFarm["ProducibleStates"][0].is_null());
    for (int i : {1, 2}) {
        EXPECT_EQ(savedFarm["ProducibleStates"][i]["Id"], states[i]["Id"]);
        EXPECT_EQ(savedFarm["ProducibleStates"][i]["Type"], 4);
        EXPECT_NEAR(savedFarm["ProducibleStates"][i]["TotalTime"].get<double>(), states[i]["TotalTime"].get<double>(), 0.5);
    }
    const std::string roundTrip = FreshDir("farm-round-trip");
    scenario::WriteFile(roundTrip + "/saved.json", saved.dump());
    std::filesystem::create_directories(roundTrip + "/saves");
    ASSERT_EQ(scenario::Run(OATVALE_SAVE_BIN, {"pack", roundTrip + "/saved.json", scenario::SavePath(roundTrip)}).exitCode, 0);
    // Compares the unpacked contents, so a field lost or altered by packing would show.
    EXPECT_EQ(scenario::DumpSave(roundTrip), saved);

    // 5. Back twenty minutes later: three chickens, the two fed ones ready, one asleep. Tap the bubbles.
    const std::string collect = "frames 3\n"
                                "dump " + fed + "/back.json\n" +
                                "tap-object " + kReadyPanel + "\n" +
                                "frames 2\n"
                                "tap-object " + kReadyPanel + "\n" +
                                "frames 2\n";
    // Play began at 10:00 and lasted about five minutes, so 10:25 is twenty minutes after leaving.
    // The script taps the same path twice: a collected chicken loses its bubble, which leaves the
    // other one for the second tap.
    const json afterCollecting = PlayScript(fed, collect, {"--now", "2026-01-01T10:25:00", "--seed", "5"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json back = Dump(fed + "/back.json");
    const json backStates = FarmOf(back)["states"];
    ASSERT_EQ(backStates.size(), 3u);
    EXPECT_TRUE(backStates[0].is_null());
    for (int i : {1, 2}) {
        EXPECT_EQ(backStates[i]["Id"], states[i]["Id"]);
        // About 300 seconds from the last run plus 1200 away gives roughly 1500, a total that play
        // alone could not have reached.
        EXPECT_GT(backStates[i]["TotalTime"].get<double>(), 1200) << "advanced by the time away";
        EXPECT_EQ(backStates[i]["IsReady"], true);
    }
    EXPECT_EQ(PointsOf(back, kReadyPanel).size(), 2u);
    EXPECT_EQ(Count(back["panels"], "SleepingTextPanel(Clone)"), 1u);

    const json egg = CatalogueEntry(afterCollecting, "Egg");
    ASSERT_TRUE(egg.is_object());
    EXPECT_EQ(afterCollecting["inventory"]["Egg"], 2 * egg["IncreaseOnCollection"].get<int>());
    // Measured against the dump taken just before the taps, so XP earned earlier, as from buying,
    // does not count.
    EXPECT_EQ(afterCollecting["player"]["XPAmount"].get<int>() - back["player"]["XPAmount"].get<int>(),
              2 * egg["XPForCollection"].get<int>());
    EXPECT_EQ(afterCollecting["inventory"]["ChickenFeed"], 1);
    EXPECT_EQ(FarmOf(afterCollecting)["states"], json::array({nullptr, nullptr, nullptr}));
    EXPECT_TRUE(PointsOf(afterCollecting, kReadyPanel).empty());
    EXPECT_EQ(Count(afterCollecting["panels"], "SleepingTextPanel(Clone)"), 3u) << "all three asleep again";
    EXPECT_EQ(afterCollecting["errors"], json::array());
}

// A chicken farm alone beside the house when a battle starts: two chickens producing (one egg
// ready), one asleep. The slimes bring it down; its products are lost, its chickens vanish for the
// rest of the battle and come back asleep when it ends, and the save holds three empty entries.
TEST(AnimalFarmScenarioTest, AFarmDestroyedInABattleLosesItsEggsAndItsChickensComeBackAsleep) {
    const std::string dir = FreshDir("farm-battle");
    auto record = [](const char* id, double totalTime, bool ready) {
        return json{{"Id", id}, {"Type", 4}, {"TotalTime", totalTime}, {"IsReady", ready}, {"IsWaiting", false}};
    };
    const json house = Placed("0b7c5d2e-1f3a-4c8d-9e6f-2a1b3c4d5e6f", 0, 15, 15, nullptr);
    const json farm = Placed("5d3e2c1b-4a5f-4e6d-8c7b-9a0f1e2d3c4b", 4, 10, 10,
                             json::array({record("8e1f2a3b-4c5d-4e6f-9a0b-1c2d3e4f5a6b", 100, false), nullptr,
                                          record("9f2a3b4c-5d6e-4f70-8b1c-2d3e4f5a6b7c", 1300, true)}));
    // TimeSaved equals the --now of the run, so no time away is added to the eggs before play. The
    // short TimeTillBattle brings the battle on early in the script.
    scenario::PackSave(dir, {{"ObjectOnGridSaveData", json::array({house, farm})},
                             {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
                             {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                             {"TimeTillBattle", 3.0},
                             {"TimeSaved", "2026-01-01T09:00:00.0000000"}});
    // A dump every five seconds through the battle, and one once it is over.
    std::string script = "frames 2\n";
    // Thirty waits of five seconds cover 150 seconds, which must be enough for the battle to
    // begin, bring the farm down and end.
    for (int i = 0; i < 30; ++i) script += "wait 5\ndump " + dir + "/t" + std::to_string(i) + ".json\n";
    RunResult r;
    const json after = PlayScript(dir, script, {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;

    json fallen;
    // Takes the first dump in which the battle is still on and the farm is dead, since the farm
    // stands again once the battle is over.
    for (int i = 0; i < 30 && fallen.is_null(); ++i) {
        const json d = Dump(dir + "/t" + std::to_string(i) + ".json");
        if (d["battle"]["BattleInProgress"] == true && FarmOf(d)["IsDead"] == true) fallen = d;
    }
    ASSERT_FALSE(fallen.is_null()) << "the slimes never brought the farm down";
    EXPECT_EQ(FarmOf(fallen)["states"], json::array({nullptr, nullptr, nullptr}));
    int hidden = 0;
    // Looks at the active flag itself, because PointsOf would pass over a chicken with no screen
    // point and could not tell hidden from removed.
    for (const auto& o : fallen["objects"])
        if (o["path"] == kChicken) hidden += o["active"].get<bool>() ? 0 : 1;
    EXPECT_EQ(hidden, 3) << "every chicken hidden while its farm lies destroyed";
    EXPECT_EQ(Count(fallen["panels"], "SleepingTextPanel(Clone)"), 0u);
    EXPECT_TRUE(PointsOf(fallen, kReadyPanel).empty());

    // Fatal on purpose: the checks that follow hold only after the battle, when the farm is
    // restored.
    ASSERT_EQ(after["battle"]["BattleInProgress"], false);
    EXPECT_EQ(FarmOf(after)["IsDead"], false);
    EXPECT_EQ(FarmOf(after)["states"], json::array({nullptr, nullptr, nullptr}));
    EXPECT_EQ(PointsOf(after, kChicken).size(), 3u) << "the chickens are back";
    EXPECT_EQ(Count(after["panels"], "SleepingTextPanel(Clone)"), 3u) << "and asleep";
    // The inventory was packed empty, so an egg here could only have come from the farm.
    EXPECT_EQ(after["inventory"]["Egg"], 0) << "the ready egg was lost, not credited";
    const json saved = scenario::DumpSave(dir);
    for (const auto& record : saved["ObjectOnGridSaveData"])
        if (record["Draggable"]["Type"] == 4) EXPECT_EQ(record["ProducibleStates"], json::array({nullptr, nullptr, nullptr}));
}

// On an upright phone a farm low on the screen shows its buy-animals panel where the level panel
// would stand: the level panel makes way and the add button takes its tap.
TEST(AnimalFarmScenarioTest, OnAnUprightPhoneTheAddButtonAddsAnAnimal) {
    const std::string dir = FreshDir("farm-upright");
    const json house = Placed("0b7c5d2e-1f3a-4c8d-9e6f-2a1b3c4d5e6f", 0, 15, 15, nullptr);
    // One sleeping chicken to begin with, so a tap that reaches the button makes two.
    const json farm = Placed("5d3e2c1b-4a5f-4e6d-8c7b-9a0f1e2d3c4b", 4, 10, 10, json::array({nullptr}));
    // TimeTillBattle is set far beyond the few frames played, so no battle interferes.
    scenario::PackSave(dir, {{"ObjectOnGridSaveData", json::array({house, farm})},
                             {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1000}}},
                             {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
                             {"TimeTillBattle", 43200.0},
                             {"TimeSaved", "2026-01-01T10:00:00.0000000"}});
    const std::string script = "frames 3\n"
                               "tap-object GridManager/ChickenFarm\n"
                               "frames 2\n"
                               "tap-object \"Canvas/BuyAnimalsPanel(Clone)/AddAnimalButton\"\n"
                               "frames 2\n";
    RunResult r;
    // The size is what makes this case: 480 wide by 800 high gives the upright layout.
    const json after = PlayScript(dir, script, {"--now", "2026-01-01T10:00:00", "--size", "480x800"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(PointsOf(after, kChicken).size(), 2u) << "the tap added a chicken";
    EXPECT_EQ(Count(after["panels"], "BuyAnimalsPanel(Clone)"), 1u);
    EXPECT_EQ(after["errors"], json::array());
}

}  // namespace
