// One frame of a full battle on the assembled farm: 58 buildings (4 of them turrets), a wave of 36
// slimes walking as a crowd over the navigation mesh, turrets turning, searching and firing, with
// every manager and the heads-up display ticking. Nothing is allowed to die, so every frame is a
// frame of the fight. Goal: under 100 µs per frame, navigation included. The same farm between
// battles is measured beside it, and battles as in play, in which buildings fall and revive.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "bench/LargestFarm.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NavMeshPlanner.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "game/combat/Attackable.h"
#include "game/combat/CombatManager.h"
#include "game/combat/TurretAttackable.h"
#include "game/content/GameSetup.h"
#include "game/save/SerialisationManager.h"

namespace {

using namespace oatvale;

std::shared_ptr<ObjectOnGridSaveData> Building(int n, DraggableItemType type, float x, float z) {
    auto b = std::make_shared<ObjectOnGridSaveData>();
    b->Draggable = std::make_shared<Draggable>("4a0f6e8e-2c59-4b1e-9f0d-" + std::to_string(100000000000 + n));
    b->Draggable->Type = type;
    b->Draggable->Position = glm::vec3(x, 0, z);
    b->Draggable->Rotation = glm::quat(1, 0, 0, 0);
    return b;
}

// Level 41 (36 slimes) with every building its allowance permits there: 58 in all. The countdown
// ran out long ago, so the battle starts on the first frame.
SaveData BattleFarm(bool battle) {
    SaveData data;
    data.ObjectOnGridSaveData.emplace();
    auto& list = *data.ObjectOnGridSaveData;
    bench::Placer placer(30);
    int n = 0;
    list.push_back(Building(n++, DraggableItemType::MainHouse, 15, 15));
    placer.Mark(13, 13, 4);
    // The four turrets round the house.
    for (auto [x, z] : {std::pair{10, 15}, {20, 15}, {15, 10}, {15, 20}}) {
        list.push_back(Building(n++, DraggableItemType::Turret, float(x), float(z)));
        placer.Mark(x - 1, z - 1, 2);
    }
    const std::pair<DraggableItemType, int> kinds[] = {
        {DraggableItemType::ChickenFarm, 5}, {DraggableItemType::CowFarm, 5},      {DraggableItemType::DairyFactory, 3},
        {DraggableItemType::DrinksFactory, 3}, {DraggableItemType::FeedGenerator, 4}, {DraggableItemType::Kitchen, 3},
        {DraggableItemType::Bed, 16},         {DraggableItemType::AppleTree, 5},     {DraggableItemType::PearTree, 9}};
    for (const auto& [kind, count] : kinds) {
        const int size = kind == DraggableItemType::Bed || kind == DraggableItemType::AppleTree ||
                                 kind == DraggableItemType::PearTree
                             ? 2
                             : 4;
        for (int i = 0; i < count; ++i) {
            float x = 0, z = 0;
            if (!placer.Take(size, x, z)) continue;
            list.push_back(Building(n++, kind, x, z));
        }
    }
    data.PlayerProgress = std::make_shared<PlayerProgress>(PlayerProgress{90000, 5000});
    data.Inventory = std::make_shared<InventorySaveData>();
    data.TimeTillBattle = battle ? -1.0f : 40000.0f;
    data.TimeSaved = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 0);
    return data;
}

// Everything lives on: the fight goes on for as long as the benchmark runs.
void Immortal(engine::Scene& scene) {
    for (Attackable* a : scene.FindComponentsOfType<Attackable>()) a->health = 1e12f;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Immortal: nothing dies, every frame is a frame of the fight. Otherwise buildings and turrets
// fall, slimes die, the battle's end revives what fell and the next battle starts at once.
void FrameOfABattle(benchmark::State& state, bool battle, bool immortal) {
    engine::Log::SetEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / ("oatvale-battle-bench-" + std::to_string(::getpid()));
    engine::PlatformServices::Configure(folder.string(), "en");
    SerialisationManager::SetFolderPath((folder / "saves").string());
    SerialisationManager::Save("oatvaleSave", BattleFarm(battle));
    {
        engine::Engine engine;
        GameSetup::Register(engine.GetScene());
        engine.GetScene().Build();
        engine::Scene& scene = engine.GetScene();
        engine.RunFrame(1.0 / 60);
        auto* combat = scene.FindComponentOfType<CombatManager>();
        for (const auto& e : engine::Log::Errors()) state.SkipWithError(e.c_str());
        // Let the wave get going and reach the buildings before measuring.
        for (int i = 0; i < 600; ++i) {
            if (immortal) Immortal(scene);
            engine.RunFrame(1.0 / 60);
        }
        int frames = 0;
        std::vector<double> cpu;
        for (auto _ : state) {
            if (battle && (++frames % 600 == 0 || !combat->BattleInProgress())) {
                state.PauseTiming();
                if (!combat->BattleInProgress()) combat->StartBattle();
                if (immortal) Immortal(scene);
                state.ResumeTiming();
            }
            const double before = ThreadCpuSeconds();
            engine.RunFrame(1.0 / 60);
            cpu.push_back(ThreadCpuSeconds() - before);
        }
        std::sort(cpu.begin(), cpu.end());
        if (!cpu.empty()) {
            state.counters["p99_cpu_us"] = cpu[cpu.size() * 99 / 100] * 1e6;
            state.counters["worst_cpu_us"] = cpu.back() * 1e6;
        }
        state.counters["slimes"] = static_cast<double>(combat->SpawnedEnemies().size());
        state.counters["stations"] = static_cast<double>(combat->Stations().size());
        state.counters["turrets"] = static_cast<double>(scene.FindComponentsOfType<TurretAttackable>().size());
    }
    GameSetup::Shutdown();
    SerialisationManager::SetFolderPath("");
    std::filesystem::remove_all(folder);
}
void BM_FrameOfAnImmortalBattle(benchmark::State& state) { FrameOfABattle(state, state.range(0) == 1, true); }
// 0: the same farm between battles, for comparison; 1: the battle.
BENCHMARK(BM_FrameOfAnImmortalBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameOfARealBattle(benchmark::State& state) { FrameOfABattle(state, true, false); }
BENCHMARK(BM_FrameOfARealBattle)->Unit(benchmark::kMicrosecond);

// The farm's navigation: 58 buildings cut out of the ground, a wave of 36 on it.
struct FarmNavigation {
    FarmNavigation() : planner(Ground()) {
        const SaveData farm = BattleFarm(true);
        for (const auto& b : *farm.ObjectOnGridSaveData) {
            const float half =
                b->Draggable->Type == DraggableItemType::MainHouse || b->Draggable->Type > DraggableItemType::PearTree ? 2.0f : 1.0f;
            const engine::vec3 at = *b->Draggable->Position;
            boxes.push_back({at + engine::vec3(0, 0.5f, 0), engine::vec3(half, 0.5f, half)});
            ids.push_back(planner.AddObstacle(boxes.back()));
        }
        for (int i = 0; i < 36; ++i) planner.AddAgent({-4.0f, 0, float(i) * 0.8f}, {0.35f, 1.6f, 0});
    }
    static engine::NavMeshPlanner::Settings Ground() {
        engine::NavMeshPlanner::Settings ground;
        ground.areaMin = {-8, 0, -8};
        ground.areaMax = {38, 0, 38};
        return ground;
    }
    engine::NavMeshPlanner planner;
    std::vector<int> ids;
    std::vector<engine::Bounds> boxes;
};

// A building falling in a battle opens its ruins to the slimes: only the tiles of the mesh it
// covers are made again, with the wave walking on. Each iteration is one building falling and
// the one before it standing again, brought up to date at once (in a battle a few tiles go in at
// the end of each frame). Aim: well under a millisecond.
void BM_NavMeshRebuildOfTheFarm(benchmark::State& state) {
    FarmNavigation farm;
    size_t next = 0;
    for (auto _ : state) {
        const size_t i = next++ % farm.ids.size();
        farm.planner.RemoveObstacle(farm.ids[i]);
        const size_t before = (i + farm.ids.size() - 1) % farm.ids.size();
        farm.planner.RemoveObstacle(farm.ids[before]);
        farm.ids[before] = farm.planner.AddObstacle(farm.boxes[before]);
        benchmark::DoNotOptimize(farm.planner.NearestPoint({15, 0, 15}));
    }
    state.counters["tiles"] = double(farm.planner.TilesRebuilt()) / double(state.iterations());
}
BENCHMARK(BM_NavMeshRebuildOfTheFarm)->Unit(benchmark::kMillisecond);

// The whole mesh of the farm made at once, as after a load (on a worker in the game).
void BM_NavMeshWholeBuildOfTheFarm(benchmark::State& state) {
    for (auto _ : state) {
        FarmNavigation farm;
        benchmark::DoNotOptimize(farm.planner.NearestPoint({15, 0, 15}));
    }
}
BENCHMARK(BM_NavMeshWholeBuildOfTheFarm)->Unit(benchmark::kMillisecond);

}  // namespace
