#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::FreshDir;
using scenario::PlayScript;
using scenario::RunResult;

namespace {

const char* kKitchenId = "3f2c8a41-6b7d-4e19-9a05-c1d2e3f4a5b6";
const std::string kPanel = "\"Canvas/GeneratorPanel(Clone)";
const std::string kCook = "tap-object " + kPanel + "/BottomPanel/CookButton\"\nframes 2\n";
// The first slot whose picture shows: a collected slot hides its own.
const std::string kCollectFirstShown =
    "tap-object " + kPanel + "/QueuePanel/ItemsViewport/ItemsHolder/QueueItemPanel(Clone)/ItemImage\"\nframes 2\n";

// A farm saved at 09:00 with a kitchen (beside the main house) and some crops in store.
void PackKitchenFarm(const std::string& dir, const json& inventory) {
    const json kitchen = {{"Draggable",
                           {{"Id", kKitchenId}, {"Type", 10}, {"Position", {{"x", 21}, {"y", 0}, {"z", 11}}},
                            {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                          {"ProducibleStates", json::array()}};
    const json tree = {{"ObjectOnGridSaveData", json::array({kitchen})},
                       {"PlayerProgress", {{"XPAmount", 0}, {"CoinsAmount", 1150}}},
                       {"Inventory", {{"InventoryItemsSaveData", inventory}}},
                       {"TimeTillBattle", 43200.0},
                       {"TimeSaved", "2026-01-01T09:00:00.0000000"}};
    std::filesystem::create_directories(dir + "/saves");
    scenario::WriteFile(dir + "/save.json", tree.dump());
    const auto r = scenario::Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", scenario::SavePath(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

json Dump(const std::string& path) { return json::parse(scenario::ReadFile(path)); }

json KitchenStates(const json& dump) {
    for (const auto& b : dump["buildings"])
        if (b["Draggable"]["Id"] == kKitchenId) return b["states"];
    return nullptr;
}

json SavedKitchenStates(const json& save) {
    for (const auto& record : save["ObjectOnGridSaveData"])
        if (record["Draggable"]["Id"] == kKitchenId) return record["ProducibleStates"];
    return nullptr;
}

json CatalogueEntry(const json& dump, const std::string& type) {
    for (const auto& e : dump["catalogue"])
        if (e["ProducibleType"] == type) return e;
    return nullptr;
}

bool HasObject(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return true;
    return false;
}

// Screen points of the recipe buttons of an open panel, in their order.
std::vector<std::string> RecipeButtonPoints(const json& dump) {
    std::vector<std::string> points;
    const std::string suffix = "TypesToGenerateHolder/TypeToGeneratePanel(Clone)";
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            points.push_back(std::to_string(o["screen"][0].get<double>()) + " " +
                             std::to_string(o["screen"][1].get<double>()));
    }
    return points;
}

const char* kOpenKitchen = "frames 3\ntap-object GridManager/Kitchen\nframes 2\n";

// Pick the soup among the kitchen's recipes, cook it twice, wait for both and collect them from the
// panel's slots one after the other.
TEST(GeneratorScenarioTest, TheKitchenCooksTwoSoupsInTurnAndTheirSlotsCollectThem) {
    const std::string dir = FreshDir("generator-kitchen");
    PackKitchenFarm(dir, json::array({{{"Key", "Potato"}, {"Value", 5}}, {{"Key", "Carrot"}, {"Value", 2}}}));
    RunResult r;
    const json open = PlayScript(dir, std::string(kOpenKitchen) + "frames 2\n", {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // The same tap opens the kitchen's level panel beside it.
    EXPECT_EQ(open["panels"], json::array({"GeneratorPanel(Clone)", "LevelPanel(Clone)"}));
    const std::vector<std::string> recipes = RecipeButtonPoints(open);
    ASSERT_EQ(recipes.size(), 5u);  // bread, two pies, two soups

    PackKitchenFarm(dir, json::array({{{"Key", "Potato"}, {"Value", 5}}, {{"Key", "Carrot"}, {"Value", 2}}}));
    const std::string script = std::string(kOpenKitchen) + "tap " + recipes[3] + "\nframes 2\n" + kCook + kCook +
                               "dump " + dir + "/cooked.json\n"
                               "wait 905\n"
                               "dump " + dir + "/first.json\n"
                               "wait 900\n"
                               "dump " + dir + "/ready.json\n" +
                               kCollectFirstShown + "dump " + dir + "/one.json\n" + kCollectFirstShown;
    const json done = PlayScript(dir, script, {"--now", "2026-01-01T09:00:00", "--dt", "1"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(done["errors"], json::array());

    const json cooked = Dump(dir + "/cooked.json");
    json states = KitchenStates(cooked);
    ASSERT_EQ(states.size(), 2u) << states;
    EXPECT_EQ(states[0]["Type"], "Soup");
    EXPECT_EQ(states[0]["IsWaiting"], false);
    EXPECT_EQ(states[1]["IsWaiting"], true);
    EXPECT_EQ(states[1]["TotalTime"], 0.0);
    EXPECT_EQ(cooked["inventory"]["Potato"], 1);
    EXPECT_EQ(cooked["inventory"]["Carrot"], 0);

    states = KitchenStates(Dump(dir + "/first.json"));
    EXPECT_EQ(states[0]["IsReady"], true);
    EXPECT_EQ(states[1]["IsWaiting"], false);
    EXPECT_GT(states[1]["TotalTime"].get<double>(), 0);
    EXPECT_EQ(states[1]["IsReady"], false);

    const json ready = Dump(dir + "/ready.json");
    states = KitchenStates(ready);
    EXPECT_EQ(states[1]["IsReady"], true);
    EXPECT_TRUE(HasObject(ready, "GridManager/Kitchen/ProducibleReadyPanel(Clone)"));

    const json soup = CatalogueEntry(done, "Soup");
    const json one = Dump(dir + "/one.json");
    EXPECT_EQ(KitchenStates(one).size(), 1u);
    EXPECT_EQ(one["inventory"]["Soup"], soup["IncreaseOnCollection"]);
    EXPECT_TRUE(HasObject(one, "GridManager/Kitchen/ProducibleReadyPanel(Clone)"));  // one still ready

    EXPECT_EQ(KitchenStates(done), json::array());
    EXPECT_EQ(done["inventory"]["Soup"], 2 * soup["IncreaseOnCollection"].get<int>());
    EXPECT_EQ(done["player"]["XPAmount"], 2 * soup["XPForCollection"].get<int>());
    EXPECT_EQ(done["inventory"]["Potato"], 1);
    EXPECT_FALSE(HasObject(done, "GridManager/Kitchen/ProducibleReadyPanel(Clone)"));
    EXPECT_EQ(done["panels"], json::array({"GeneratorPanel(Clone)", "LevelPanel(Clone)"}));
}

// On a small phone held upright the kitchen's panel stands above its level panel, and its start
// button is one the player can reach: the level panel is not over it.
TEST(GeneratorScenarioTest, OnASmallUprightPhoneTheStartButtonCooks) {
    const std::string dir = FreshDir("generator-phone");
    const json inventory = json::array({{{"Key", "Wheat"}, {"Value", 4}}});
    PackKitchenFarm(dir, inventory);
    const std::vector<std::string> phone = {"--now", "2026-01-01T09:00:00", "--size", "360x740"};
    RunResult r;
    const json open = PlayScript(dir, std::string(kOpenKitchen) + "frames 2\n", phone, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::vector<std::string> recipes = RecipeButtonPoints(open);
    ASSERT_EQ(recipes.size(), 5u);

    PackKitchenFarm(dir, inventory);
    const json done =
        PlayScript(dir, std::string(kOpenKitchen) + "tap " + recipes[0] + "\nframes 2\n" + kCook, phone, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(done["errors"], json::array());
    const json states = KitchenStates(done);
    ASSERT_EQ(states.size(), 1u) << states;
    EXPECT_EQ(states[0]["Type"], "Bread");
    EXPECT_EQ(done["inventory"]["Wheat"], 1);
    EXPECT_EQ(done["panels"], json::array({"GeneratorPanel(Clone)", "LevelPanel(Clone)"}));
}

double SecondsOfDay(const std::string& localTime) {
    // "2026-01-01T09:05:17.1234567"
    return std::stod(localTime.substr(11, 2)) * 3600 + std::stod(localTime.substr(14, 2)) * 60 +
           std::stod(localTime.substr(17));
}

// Quit with a ready, a producing and a waiting bread; come back after the second would have
// finished: the queue is in its order, the time away went to the producing bread and then to the
// waiting one, and the next save keeps it so.
TEST(GeneratorScenarioTest, AQueueSavedReadyProducingWaitingComesBackInOrderWithTheTimeAwayCredited) {
    const std::string dir = FreshDir("generator-queue-return");
    PackKitchenFarm(dir, json::array({{{"Key", "Wheat"}, {"Value", 9}}}));
    RunResult r;
    PlayScript(dir, std::string(kOpenKitchen) + kCook + kCook + kCook + "wait 310\nquit\n",
               {"--now", "2026-01-01T09:00:00", "--dt", "1"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const json saved = scenario::DumpSave(dir);
    const json queue = SavedKitchenStates(saved);
    ASSERT_EQ(queue.size(), 3u) << saved;
    EXPECT_EQ(queue[0]["IsReady"], true);
    EXPECT_EQ(queue[1]["IsReady"], false);
    EXPECT_EQ(queue[1]["IsWaiting"], false);
    EXPECT_EQ(queue[2]["IsWaiting"], true);
    EXPECT_EQ(queue[2]["TotalTime"], 0.0);
    for (const auto& s : queue) EXPECT_EQ(s["Type"], 12);  // Bread
    const double secondDone = queue[1]["TotalTime"].get<double>();
    ASSERT_GT(secondDone, 5);
    ASSERT_LT(secondDone, 60);

    // Back at 09:12: past the second bread's end, not past the third's.
    const double away = SecondsOfDay("2026-01-01T09:12:00.0000000") - SecondsOfDay(saved["TimeSaved"]);
    const json back = PlayScript(dir, "frames 2\n", {"--now", "2026-01-01T09:12:00", "--dt", "0.5"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(back["errors"], json::array());
    const json states = KitchenStates(back);
    ASSERT_EQ(states.size(), 3u) << states;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(states[i]["Id"], queue[i]["Id"]) << i;
    EXPECT_EQ(states[0]["IsReady"], true);
    EXPECT_EQ(states[1]["IsReady"], true);
    EXPECT_EQ(states[2]["IsReady"], false);
    EXPECT_EQ(states[2]["IsWaiting"], false);
    // What the second still needed came off the time away; the rest, and the two frames, went to the third.
    EXPECT_NEAR(states[2]["TotalTime"].get<double>(), away - (300 - secondDone) + 1.0, 0.05);
    EXPECT_TRUE(HasObject(back, "GridManager/Kitchen/ProducibleReadyPanel(Clone)"));

    const json resaved = SavedKitchenStates(scenario::DumpSave(dir));
    ASSERT_EQ(resaved.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(resaved[i]["Id"], queue[i]["Id"]) << i;
        EXPECT_EQ(resaved[i]["IsReady"], states[i]["IsReady"]) << i;
        EXPECT_EQ(resaved[i]["IsWaiting"], false) << i;
    }
    EXPECT_NEAR(resaved[2]["TotalTime"].get<double>(), states[2]["TotalTime"].get<double>(), 1e-3);
}

std::string RecipeShown(const json& dump) {
    const std::string suffix = "SettingsPanel/ItemNameText";
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return o.value("text", "");
    }
    return "<no panel>";
}

// The soup cooked, the panel closed and opened again: it shows the soup, not the first recipe, and
// so it does in the next run while the soup is in the queue. Once ready, a tap on the slot's big
// ready mark collects it.
TEST(GeneratorScenarioTest, ThePanelOpensOnTheRecipeLastCookedAndTheReadyMarkCollects) {
    const std::string dir = FreshDir("generator-last-recipe");
    const json inventory = json::array({{{"Key", "Potato"}, {"Value", 2}}, {{"Key", "Carrot"}, {"Value", 1}}});
    PackKitchenFarm(dir, inventory);
    RunResult r;
    const json open = PlayScript(dir, std::string(kOpenKitchen) + "frames 2\n", {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::vector<std::string> recipes = RecipeButtonPoints(open);
    ASSERT_EQ(recipes.size(), 5u);
    EXPECT_EQ(RecipeShown(open), "Bread ") << "nothing cooked here yet";

    PackKitchenFarm(dir, inventory);
    const std::string closeAndOpen = "tap-object " + kPanel + "/CloseButton\"\nframes 2\n" + kOpenKitchen;
    const json reopened = PlayScript(dir, std::string(kOpenKitchen) + "tap " + recipes[3] + "\nframes 2\n" + kCook +
                                              closeAndOpen + "frames 2\nquit\n",
                                     {"--now", "2026-01-01T09:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(RecipeShown(reopened), "Soup ");

    const std::string collect = "tap-object " + kPanel +
                                "/QueuePanel/ItemsViewport/ItemsHolder/QueueItemPanel(Clone)/ReadyMark\"\nframes 2\n";
    const json next = PlayScript(dir, std::string(kOpenKitchen) + "dump " + dir + "/next.json\nwait 905\n" + collect,
                                 {"--now", "2026-01-01T09:01:00", "--dt", "1"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(RecipeShown(Dump(dir + "/next.json")), "Soup ") << "the queue keeps it over a save";
    EXPECT_EQ(KitchenStates(next), json::array());
    EXPECT_EQ(next["inventory"]["Soup"], CatalogueEntry(next, "Soup")["IncreaseOnCollection"]);
    EXPECT_EQ(next["errors"], json::array());
}

}  // namespace
