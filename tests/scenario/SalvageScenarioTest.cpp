// The largest farm a player can have with one bad record in it: the game rebuilds every good
// building, mends or keeps the bad one, keeps the file as it was beside the save, says so once,
// and from then on saves and loads the farm as any other.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "bench/LargestFarm.h"
#include "scenario/Farms.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
using scenario::DumpSave;
using scenario::FreshDir;

namespace {

constexpr size_t kBad = 5;
const std::vector<std::string> kAtTen{"--now", "2026-01-01T10:00:00", "--seed", "1"};

// The benchmarks' busy farm at level 41: 58 buildings, the countdown 40000 s, saved at 10:00.
json LargestFarm() {
    const std::string dir = FreshDir("salvage-largest");
    std::filesystem::create_directories(dir + "/saves");
    const auto bytes = oatvale::SerialisationManager::Encode(bench::WorkingFarm(58, 40000, bench::LoadedFarm::kStart));
    scenario::WriteFile(scenario::SavePath(dir), std::string(bytes.begin(), bytes.end()));
    return DumpSave(dir);
}

// The texts of the repaired-farm notices on screen.
std::vector<std::string> Notices(const json& dump) {
    std::vector<std::string> out;
    for (const auto& o : dump["objects"])
        if (o["path"].get<std::string>().starts_with("Canvas/FarmRepairedNotice") && o.contains("text"))
            out.push_back(o["text"]);
    return out;
}

std::set<std::string> BuildingIds(const json& records) {
    std::set<std::string> ids;
    for (const auto& r : records)
        if (r.is_object() && r["Draggable"].is_object()) ids.insert(r["Draggable"]["Id"].get<std::string>());
    return ids;
}

size_t FilesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

struct Case {
    const char* fault;
    std::function<void(json& farm)> spoil;
    const char* lang;
    std::string notice;
    size_t rebuilt;
    // The bad record as the first save after the load wrote it; the good ones are checked for all.
    std::function<void(const json& saved, const json& original)> expect;
    // A line the load logs, when it logs one that matters here.
    std::string logged = "";
};

// The saved record with the bad record's Id, or null.
json RecordWithId(const json& save, const json& original) {
    if (!original["Draggable"].is_object()) return nullptr;
    for (const auto& r : save["ObjectOnGridSaveData"])
        if (r.is_object() && r["Draggable"].is_object() && r["Draggable"]["Id"] == original["Draggable"]["Id"])
            return r;
    return nullptr;
}

bool InsideTheGrid(const json& draggable) {
    const double x = draggable["Position"]["x"], z = draggable["Position"]["z"];
    // The chicken farm's 4 x 4 footprint on the 30-cell grid.
    return x >= 2 && x <= 28 && z >= 2 && z <= 28;
}

TEST(SalvageScenarioTest, OneBadRecordInTheLargestFarmCostsNothingElse) {
    const json farm = LargestFarm();
    ASSERT_EQ(farm["ObjectOnGridSaveData"].size(), 58u);
    ASSERT_EQ(farm["ObjectOnGridSaveData"][kBad]["Draggable"]["Type"], 4);  // a chicken farm

    const auto bad = [](json& f) -> json& { return f["ObjectOnGridSaveData"][kBad]; };
    const std::vector<Case> cases = {
        {"a kind the game does not know", [&](json& f) { bad(f)["Draggable"]["Type"] = 999; }, "en",
         "Your farm was repaired: 1 record set aside", 57,
         [](const json& save, const json& original) {
             // Written back as it came, after the buildings the game rebuilt.
             EXPECT_EQ(save["ObjectOnGridSaveData"].back(), original);
         }},
        {"a null record", [&](json& f) { bad(f) = nullptr; }, "en", "Your farm was repaired: 1 record set aside", 57,
         [](const json& save, const json&) { EXPECT_TRUE(save["ObjectOnGridSaveData"].back().is_null()); }},
        {"the cells the house stands on",
         [&](json& f) { bad(f)["Draggable"]["Position"] = f["ObjectOnGridSaveData"][0]["Draggable"]["Position"]; },
         "en", "Your farm was repaired: 1 building moved", 58,
         [](const json& save, const json& original) {
             const json moved = RecordWithId(save, original);
             ASSERT_TRUE(moved.is_object());
             EXPECT_NE(moved["Draggable"]["Position"], original["Draggable"]["Position"]);
             EXPECT_TRUE(InsideTheGrid(moved["Draggable"]));
             EXPECT_EQ(moved["ProducibleStates"].size(), original["ProducibleStates"].size());
         }},
        {"a place far outside the grid", [&](json& f) { bad(f)["Draggable"]["Position"]["x"] = 1e6; }, "ru",
         "Ферма восстановлена: перемещено зданий — 1", 58,
         [](const json& save, const json& original) {
             const json moved = RecordWithId(save, original);
             ASSERT_TRUE(moved.is_object());
             EXPECT_TRUE(InsideTheGrid(moved["Draggable"])) << moved;
         }},
        {"no position", [&](json& f) { bad(f)["Draggable"]["Position"] = nullptr; }, "en",
         "Your farm was repaired: 1 building moved", 58,
         [](const json& save, const json& original) {
             const json moved = RecordWithId(save, original);
             ASSERT_TRUE(moved.is_object());
             EXPECT_TRUE(InsideTheGrid(moved["Draggable"])) << moved;
         },
         "Saved building 4a0f6e8e-2c59-4b1e-9f0d-100000000005 (ChickenFarm) has no position"},
        // Not a fault: the allowance limits buying, and the farm is loaded as the player had it.
        {"a bed past the level's allowance",
         [&](json& f) {
             bad(f)["Draggable"]["Type"] = 1;
             bad(f)["ProducibleStates"] = json::array();
         },
         "en", "", 58,
         [](const json& save, const json& original) { EXPECT_EQ(RecordWithId(save, original), original); },
         "Too many items on the grid at this level: currently there are 17 of Bed, but max number is 16"},
        {"a level of 999", [&](json& f) { bad(f)["Draggable"]["Level"] = 999; }, "en",
         "Your farm was repaired: 1 value corrected", 58,
         [](const json& save, const json& original) {
             const json mended = RecordWithId(save, original);
             ASSERT_TRUE(mended.is_object());
             EXPECT_EQ(mended["Draggable"]["Level"], 5);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string dir = FreshDir("salvage-largest-bad");
        json spoilt = farm;
        c.spoil(spoilt);
        scenario::PackSave(dir, spoilt);
        const std::string packed = scenario::ReadFile(scenario::SavePath(dir));
        std::vector<std::string> args = kAtTen;
        args.insert(args.end(), {"--lang", c.lang});

        scenario::RunResult r;
        const json gone = scenario::PlayScript(dir, "frames 3\ndump " + dir + "/loaded.json\nwait 7\n", args, &r);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        const json loaded = json::parse(scenario::ReadFile(dir + "/loaded.json"));
        EXPECT_EQ(loaded["game"]["GameDataLoaded"], true);
        EXPECT_EQ(loaded["buildings"].size(), c.rebuilt);
        if (!c.logged.empty())
            EXPECT_NE(std::find(loaded["errors"].begin(), loaded["errors"].end(), c.logged), loaded["errors"].end());
        const std::vector<std::string> notices = c.notice.empty() ? std::vector<std::string>{} : std::vector{c.notice};
        EXPECT_EQ(Notices(loaded), notices);
        EXPECT_TRUE(Notices(gone).empty()) << "shown for a few seconds";
        // The countdown goes on from the saved one, not from a full twelve hours.
        EXPECT_NEAR(loaded["battle"]["TimeTillBattle"].get<double>(), 40000, 1);

        const std::string aside = scenario::SavePath(dir) + ".repaired-2026-01-01T10-00-00";
        EXPECT_EQ(std::filesystem::exists(aside), !c.notice.empty());
        if (!c.notice.empty()) EXPECT_EQ(scenario::ReadFile(aside), packed);

        // The pause at the run's end saved every good building and the mended or kept one.
        const json saved = DumpSave(dir);
        std::set<std::string> good = BuildingIds(farm["ObjectOnGridSaveData"]);
        if (spoilt["ObjectOnGridSaveData"][kBad].is_null())
            good.erase(farm["ObjectOnGridSaveData"][kBad]["Draggable"]["Id"]);
        EXPECT_EQ(BuildingIds(saved["ObjectOnGridSaveData"]), good);
        EXPECT_EQ(saved["ObjectOnGridSaveData"].size(), 58u);
        c.expect(saved, spoilt["ObjectOnGridSaveData"][kBad]);

        // A later start loads that save with nothing more to mend.
        const json later = scenario::PlayScript(dir, "frames 3\n", args, &r);
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        EXPECT_EQ(later["game"]["GameDataLoaded"], true);
        EXPECT_EQ(later["buildings"].size(), c.rebuilt);
        EXPECT_TRUE(Notices(later).empty());
        EXPECT_EQ(FilesIn(dir + "/saves"), c.notice.empty() ? 1u : 2u) << "the save and the one file kept aside";
    }
}

}  // namespace

namespace {

json Saved(const std::string& id, int type, float x, json states) {
    return {{"Draggable",
             {{"Id", id}, {"Type", type}, {"Position", {{"x", x}, {"y", 0}, {"z", 5}}},
              {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
            {"ProducibleStates", states}};
}

TEST(SalvageScenarioTest, ABuildingThatFailsHalfwayIsTakenOutAndKeptAsItCame) {
    const std::string dir = FreshDir("salvage-halfway");
    // A kitchen cooking something the catalogue does not have fails once it is on the grid.
    const json kitchen = Saved("00000000-0000-4000-8000-000000000001", 10, 5,
                               json::array({{{"Id", "00000000-0000-4000-8000-000000000002"}, {"Type", 999},
                                             {"TotalTime", 1.0}, {"IsReady", false}, {"IsWaiting", false}}}));
    const json bed = Saved("00000000-0000-4000-8000-000000000003", 1, 20, json::array());
    json farm = scenario::RipeCornBedFarm(0);
    farm["ObjectOnGridSaveData"] = json::array({kitchen, bed});
    scenario::PackSave(dir, farm);

    scenario::RunResult r;
    const json dump = scenario::PlayScript(dir, "frames 3\n", {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["game"]["GameDataLoaded"], true);
    std::vector<std::string> types;
    for (const auto& b : dump["buildings"]) types.push_back(b["Draggable"]["Type"]);
    EXPECT_EQ(types, (std::vector<std::string>{"Bed", "MainHouse"}));
    // The kitchen's cells are free again: the bed's 4 and the house's 16.
    EXPECT_EQ(dump["grid"]["occupiedCells"], 20);
    EXPECT_EQ(dump["grid"]["counts"].value("Kitchen", 0), 0);
    EXPECT_EQ(Notices(dump), std::vector<std::string>{"Your farm was repaired: 1 record set aside"});

    const json saved = DumpSave(dir);
    ASSERT_EQ(saved["ObjectOnGridSaveData"].size(), 3u);
    EXPECT_EQ(saved["ObjectOnGridSaveData"].back(), kitchen);  // not even the time away credited
}

TEST(SalvageScenarioTest, AQueueWaitingOnAnUnknownProductIsGivenUpHoweverShortTheTimeAway) {
    const std::string dir = FreshDir("salvage-queue");
    // Bread still baking a second after the save; what waits behind it is not in the catalogue.
    const json kitchen = Saved("00000000-0000-4000-8000-000000000001", 10, 5,
                               json::array({{{"Id", "00000000-0000-4000-8000-000000000002"}, {"Type", 12},
                                             {"TotalTime", 0.0}, {"IsReady", false}, {"IsWaiting", false}},
                                            {{"Id", "00000000-0000-4000-8000-000000000003"}, {"Type", 999},
                                             {"TotalTime", 0.0}, {"IsReady", false}, {"IsWaiting", true}}}));
    json farm = scenario::RipeCornBedFarm(0);
    farm["ObjectOnGridSaveData"] = json::array({kitchen});
    farm["TimeSaved"] = "2026-01-01T09:59:59.0000000";
    scenario::PackSave(dir, farm);

    scenario::RunResult r;
    const json dump = scenario::PlayScript(dir, "frames 3\n", {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(dump["grid"]["counts"].value("Kitchen", 0), 0);
    EXPECT_EQ(DumpSave(dir)["ObjectOnGridSaveData"].back(), kitchen);
}

}  // namespace
