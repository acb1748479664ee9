#pragma once
// Save trees the scenario tests start from.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenario/GameProcess.h"

namespace scenario {

// A farm saved a minute before 10:00 with one bed of ripe corn at (12, 12) and the given XP.
inline nlohmann::json RipeCornBedFarm(int xp) {
    using nlohmann::json;
    const json bed = {{"Draggable",
                       {{"Id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"}, {"Type", 1},
                        {"Position", {{"x", 12}, {"y", 0}, {"z", 12}}},
                        {"Rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}}, {"Level", 0}}},
                      {"ProducibleStates", json::array({{{"Id", "1b4e28ba-2fa1-41d2-883f-0016d3cca427"},
                                                         {"Type", 0}, {"TotalTime", 500.0},
                                                         {"IsReady", true}, {"IsWaiting", false}}})}};
    return {{"ObjectOnGridSaveData", json::array({bed})},
            {"PlayerProgress", {{"XPAmount", xp}, {"CoinsAmount", 1000}}},
            {"Inventory", {{"InventoryItemsSaveData", json::array()}}},
            {"TimeTillBattle", 43200.0},
            {"TimeSaved", "2026-01-01T09:59:00.0000000"}};
}

// Writes the tree as the data folder's save file, through oatvale-save pack.
inline void PackSave(const std::string& dir, const nlohmann::json& tree) {
    std::filesystem::create_directories(dir + "/saves");
    WriteFile(dir + "/save.json", tree.dump());
    const RunResult r = Run(OATVALE_SAVE_BIN, {"pack", dir + "/save.json", SavePath(dir)});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
}

}  // namespace scenario
