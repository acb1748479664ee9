// The salvage fuzzer's spoiled farms loaded by the real game: each loads, and the farm it saves
// loads again with nothing more to mend and saves back the same. Unlike the fuzzer, this goes
// through the grid, which moves buildings to free cells and takes out the ones that fail there.
//
// The inputs are the committed corpus (fuzz/salvage-corpus); OATVALE_REPLAY_CORPUS names another
// folder of them (with gtest's sharding variables, the whole campaign corpus runs in parallel).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "fuzz/SpoiledFarm.h"
#include "scenario/GameProcess.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

fs::path Corpus() {
    const char* other = std::getenv("OATVALE_REPLAY_CORPUS");
    return other && *other ? fs::path(other) : fs::path(OATVALE_SALVAGE_CORPUS);
}

std::vector<std::string> Inputs() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Corpus(), error))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::set<std::string> SavesFolder(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir + "/saves")) names.insert(entry.path().filename().string());
    return names;
}

bool ShowsRepairNotice(const json& dump) {
    return std::any_of(dump["objects"].begin(), dump["objects"].end(), [](const json& o) {
        return o["path"].get<std::string>().find("FarmRepairedNotice") != std::string::npos;
    });
}

// What a load and a save must leave as it was: all but the times that run on with the clock, and
// a battle in progress, whose slimes move and whose time runs on too.
json Lasting(json save) {
    save.erase("TimeSaved");
    save.erase("TimeTillBattle");
    save.erase("Battle");
    if (!save["ObjectOnGridSaveData"].is_array()) return save;
    for (json& record : save["ObjectOnGridSaveData"]) {
        if (!record.is_object() || !record.contains("ProducibleStates") || !record["ProducibleStates"].is_array())
            continue;
        for (json& state : record["ProducibleStates"])
            if (state.is_object()) state.erase("TotalTime");
    }
    return save;
}

json Play(const std::string& dir, const std::string& now) {
    const std::string dumpPath = dir + "/dump.json";
    fs::remove(dumpPath);
    const scenario::RunResult r = scenario::RunGame(
        {"--data-dir", dir, "--frames", "5", "--now", now, "--seed", "1", "--dump-state", dumpPath});
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    if (r.exitCode != 0 || !fs::exists(dumpPath)) return nullptr;
    return json::parse(scenario::ReadFile(dumpPath));
}

class SalvageReplayScenarioTest : public testing::TestWithParam<std::string> {};

TEST_P(SalvageReplayScenarioTest, TheSavedFarmLoadsWithNothingMoreToMend) {
    std::ifstream in(Corpus() / GetParam(), std::ios::binary);
    const std::vector<uint8_t> choices{std::istreambuf_iterator<char>(in), {}};
    const std::vector<uint8_t> save = oatvale::SpoiledFarm::Pack(oatvale::SpoiledFarm::Make(choices));
    const std::string dir = scenario::FreshDir("salvage-replay/" + GetParam());
    fs::create_directories(dir + "/saves");
    scenario::WriteFile(scenario::SavePath(dir), std::string(save.begin(), save.end()));

    // Five minutes after the farm was saved.
    const json first = Play(dir, "2026-01-01T10:05:00");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["game"]["GameDataLoaded"], true);
    const json loaded = scenario::DumpSave(dir);
    ASSERT_TRUE(loaded.is_object()) << "the first run saved no readable farm";
    const std::set<std::string> files = SavesFolder(dir);

    const json second = Play(dir, "2026-01-01T10:05:01");
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["game"]["GameDataLoaded"], true);
    EXPECT_FALSE(ShowsRepairNotice(second));
    EXPECT_EQ(SavesFolder(dir), files) << "nothing more set aside";
    const json saved = scenario::DumpSave(dir);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(Lasting(saved), Lasting(loaded));
    // A whole campaign corpus would fill the disk; a failing farm stays to look at.
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Corpus, SalvageReplayScenarioTest, testing::ValuesIn(Inputs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
