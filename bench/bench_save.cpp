// Save and load of a full farm: 60 buildings with 100 production records in all. Goal: under 1 ms
// each. Save includes the fsync that keeps the previous save safe, so it depends on the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/save/SerialisationManager.h"

namespace {

using namespace oatvale;

// Builds the same data on each call, from loop indices and constants alone, so runs can be
// compared. The lists are emplaced first because they start out absent and there would be nothing
// to push to.
SaveData FullFarm() {
    SaveData data;
    data.ObjectOnGridSaveData.emplace();
    int states = 0;
    for (int i = 0; i < 60; ++i) {
        auto building = std::make_shared<ObjectOnGridSaveData>();
        // Adding the index to a twelve-digit number keeps the ids distinct and of one length, from
        // 100000000000 to 100000000059.
        building->Draggable = std::make_shared<Draggable>("4a0f6e8e-2c59-4b1e-9f0d-" + std::to_string(100000000000 + i));
        // Runs through 1 to 13 and wraps, so building 13 gets type 1 again and 0 is not used.
        building->Draggable->Type = static_cast<DraggableItemType>(1 + i % 13);
        // Two rows of 30: the integer division i / 30 is 0 or 1, so building 31 stands at (1, 0,
        // 2.5).
        building->Draggable->Position = glm::vec3(static_cast<float>(i % 30), 0, static_cast<float>(i / 30) * 2.5f);
        building->Draggable->Rotation = glm::quat(1, 0, 0, 0);
        building->Draggable->Level = i % 6;
        building->ProducibleStates.emplace();
        // 40 buildings with two records and 20 with one: 100 in all.
        for (int s = 0; s < (i < 40 ? 2 : 1); ++s, ++states) {
            // The count runs on across buildings, so no record id repeats: building 0 takes 0 and
            // 1, building 40 takes 80 and the last takes 99.
            auto state = std::make_shared<ProducibleState>("9b3c1d2e-5f60-4a7b-8c9d-" + std::to_string(200000000000 + states));
            state->Type = static_cast<ProducibleItemType>(states % 20);
            state->TotalTime = 12.5f + static_cast<float>(states) * 0.37f;
            // True only for a building's second record, which makes 40 of the 100.
            state->IsWaiting = s == 1;
            building->ProducibleStates->push_back(state);
        }
        data.ObjectOnGridSaveData->push_back(building);
    }
    data.PlayerProgress = std::make_shared<PlayerProgress>(PlayerProgress{78100, 123456});
    data.Inventory = std::make_shared<InventorySaveData>();
    data.Inventory->InventoryItemsSaveData.emplace();
    for (const auto name : kProducibleItemTypeNames) {
        auto item = std::make_shared<InventoryItemSaveData>();
        item->Key = std::string(name);
        item->Value = 42;
        data.Inventory->InventoryItemsSaveData->push_back(item);
    }
    data.TimeTillBattle = 31234.5f;
    data.TimeSaved = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 1234567);
    return data;
}

// Points the save folder, a process-wide setting, at a temporary directory for the length of a
// scope and deletes that directory at the end. The process id in the name keeps simultaneous runs
// apart.
class SaveFolder {
public:
    SaveFolder() : path(std::filesystem::temp_directory_path() / ("oatvale-bench-" + std::to_string(::getpid()))) {
        SerialisationManager::SetFolderPath((path / "saves").string());
    }
    ~SaveFolder() {
        SerialisationManager::SetFolderPath("");
        std::filesystem::remove_all(path);
    }
    std::filesystem::path path;
};

void BM_SaveFullFarm(benchmark::State& state) {
    SaveFolder folder;
    // Built before the loop, so only Save is timed.
    const SaveData farm = FullFarm();
    for (auto _ : state) benchmark::DoNotOptimize(SerialisationManager::Save("oatvaleSave", farm));
}
BENCHMARK(BM_SaveFullFarm)->Unit(benchmark::kMicrosecond);

void BM_LoadFullFarm(benchmark::State& state) {
    SaveFolder folder;
    // Load needs a file to read, so one is written outside the timed loop.
    SerialisationManager::Save("oatvaleSave", FullFarm());
    for (auto _ : state) {
        auto loaded = SerialisationManager::Load("oatvaleSave");
        if (!loaded) state.SkipWithError("the saved farm did not load");
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadFullFarm)->Unit(benchmark::kMicrosecond);

// Times the encoding alone and reports the encoded size as a counter beside the time.
void BM_EncodeFullFarm(benchmark::State& state) {
    const SaveData farm = FullFarm();
    size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = SerialisationManager::Encode(farm);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullFarm)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullFarm(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SerialisationManager::Encode(FullFarm());
    for (auto _ : state) benchmark::DoNotOptimize(SerialisationManager::Decode(bytes));
}
BENCHMARK(BM_DecodeFullFarm)->Unit(benchmark::kMicrosecond);

}  // namespace
