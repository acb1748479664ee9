#pragma once
// The largest farm as the player has it: every building the allowance permits at level 41 (58 in
// all), each at improvement level 5 and busy (fed animals, full cooking queues, growing beds and
// trees), written to a save file and loaded through the game's own start-up. Smaller and larger
// farms keep the same mix of kinds; one past the cap (more than 58) stands on a wider grid with
// the allowance check off, as no level allows it.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NavMeshPlanner.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/WallClock.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/combat/Attackable.h"
#include "game/combat/CombatManager.h"
#include "game/combat/Enemy.h"
#include "game/content/CombatTuning.h"
#include "game/content/FarmScene.h"
#include "game/content/GameSetup.h"
#include "game/grid/GridManager.h"
#include "game/save/SerialisationManager.h"

namespace bench {

using oatvale::DraggableItemType;
using oatvale::ProducibleItemType;

constexpr int kLargestFarm = 58;
constexpr int kCapLevel = 41;
// The first XP of level 41: level 1 is 100 XP wide and level n (n > 1) (n - 1) x 100.
constexpr int kCapLevelXP = 100 + 100 * 39 * 40 / 2;

// Puts square footprints of even size on a square grid, at the first free place in row order;
// the large ones a cell apart from everything while there is room.
class Placer {
public:
    explicit Placer(int cells) : cells_(cells), used_(static_cast<size_t>(cells * cells), false) {}

    bool Take(int size, float& x, float& z) {
        if (TakeFrom(size, x, z)) return true;
        spaced_ = false;
        return TakeFrom(size, x, z);
    }
    void Mark(int x0, int z0, int size) {
        for (int i = x0; i < x0 + size; ++i)
            for (int j = z0; j < z0 + size; ++j) used_[static_cast<size_t>(i * cells_ + j)] = true;
    }

private:
    bool TakeFrom(int size, float& x, float& z) {
        // Off the grid's edge: the grid pushes a footprint that touches it.
        for (int cz = size / 2 + 1; cz + size / 2 < cells_; ++cz)
            for (int cx = size / 2 + 1; cx + size / 2 < cells_; ++cx)
                if (Free(cx - size / 2, cz - size / 2, size)) {
                    Mark(cx - size / 2, cz - size / 2, size);
                    x = float(cx);
                    z = float(cz);
                    return true;
                }
        return false;
    }
    bool Free(int x0, int z0, int size) const {
        const int margin = size > 2 && spaced_ ? 1 : 0;
        for (int i = x0 - margin; i < x0 + size + margin; ++i)
            for (int j = z0 - margin; j < z0 + size + margin; ++j)
                if (i >= 0 && j >= 0 && i < cells_ && j < cells_ && used_[static_cast<size_t>(i * cells_ + j)])
                    return false;
        return true;
    }
    int cells_;
    std::vector<bool> used_;
    bool spaced_ = true;
};

// Grid side in cells: the game's 30 up to the cap, wider past it so every footprint fits.
inline int GridCellsFor(int buildings) {
    return buildings <= kLargestFarm ? 30 : static_cast<int>(std::ceil(30 * std::sqrt(buildings / double(kLargestFarm)))) + 2;
}

// How many of each buildable kind a farm of `buildings` (main house included) holds: the level-41
// allowance scaled to the size, largest remainders first, so every size keeps the same mix.
inline std::vector<std::pair<DraggableItemType, int>> KindsFor(int buildings) {
    std::vector<std::pair<DraggableItemType, int>> atCap;
    int capTotal = 0;
    for (DraggableItemType kind : oatvale::PlaceableItemsAllowance::BuildableKinds()) {
        const int n = oatvale::PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(kind, kCapLevel);
        atCap.emplace_back(kind, n);
        capTotal += n;
    }
    const int wanted = buildings - 1;
    std::vector<std::pair<DraggableItemType, int>> out;
    std::vector<std::pair<double, size_t>> remainders;
    int given = 0;
    for (size_t i = 0; i < atCap.size(); ++i) {
        const double exact = atCap[i].second * double(wanted) / capTotal;
        const int whole = static_cast<int>(exact);
        out.emplace_back(atCap[i].first, whole);
        given += whole;
        remainders.emplace_back(exact - whole, i);
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; given < wanted; ++k, ++given) ++out[remainders[k % remainders.size()].second].second;
    return out;
}

inline std::string RecordId(int n) { return "4a0f6e8e-2c59-4b1e-9f0d-" + std::to_string(100000000000 + n); }

inline std::shared_ptr<oatvale::ProducibleState> Producing(int& n, ProducibleItemType type, bool waiting = false) {
    auto state = std::make_shared<oatvale::ProducibleState>(RecordId(++n));
    state->Type = type;
    state->IsWaiting = waiting;
    return state;
}

// What keeps a building of this kind busy: one growing crop or fruit, one production per animal
// (every animal fed), a full cooking queue (the first cooking, the rest waiting).
inline void MakeBusy(oatvale::ObjectOnGridSaveData& building, int index, int& n) {
    auto& states = *building.ProducibleStates;
    switch (building.Draggable->Type) {
        case DraggableItemType::Bed:
            // Long crops, so none ripens while a benchmark runs.
            states.push_back(Producing(n, index % 2 ? ProducibleItemType::Carrot : ProducibleItemType::Potato));
            break;
        case DraggableItemType::AppleTree: states.push_back(Producing(n, ProducibleItemType::Apple)); break;
        case DraggableItemType::PearTree: states.push_back(Producing(n, ProducibleItemType::Pear)); break;
        case DraggableItemType::ChickenFarm:
            for (int a = 0; a < 5; ++a) states.push_back(Producing(n, ProducibleItemType::Egg));
            break;
        case DraggableItemType::CowFarm:
            for (int a = 0; a < 3; ++a) states.push_back(Producing(n, ProducibleItemType::Milk));
            break;
        case DraggableItemType::FeedGenerator:
            for (int q = 0; q < 3; ++q) states.push_back(Producing(n, ProducibleItemType::CowFeed, q > 0));
            break;
        case DraggableItemType::Kitchen:
            for (int q = 0; q < 3; ++q) states.push_back(Producing(n, ProducibleItemType::ApplePie, q > 0));
            break;
        case DraggableItemType::DrinksFactory:
            for (int q = 0; q < 2; ++q) states.push_back(Producing(n, ProducibleItemType::PearJuice, q > 0));
            break;
        case DraggableItemType::DairyFactory:
            for (int q = 0; q < 2; ++q) states.push_back(Producing(n, ProducibleItemType::Cheese, q > 0));
            break;
        default: break;  // the house and the turrets produce nothing
    }
}

// A save of a busy farm with `buildings` buildings at level 41, saved `savedAt`, the battle
// `timeTillBattle` seconds away.
inline oatvale::SaveData WorkingFarm(int buildings, float timeTillBattle, const engine::DateTime& savedAt) {
    oatvale::SaveData data;
    data.ObjectOnGridSaveData.emplace();
    auto& list = *data.ObjectOnGridSaveData;
    const int cells = GridCellsFor(buildings);
    Placer placer(cells);
    int n = 0;
    auto add = [&](DraggableItemType type, float x, float z) {
        auto b = std::make_shared<oatvale::ObjectOnGridSaveData>();
        b->Draggable = std::make_shared<oatvale::Draggable>(RecordId(n++));
        b->Draggable->Type = type;
        b->Draggable->Position = glm::vec3(x, 0, z);
        b->Draggable->Rotation = glm::quat(1, 0, 0, 0);
        b->Draggable->Level = type == DraggableItemType::MainHouse || type == DraggableItemType::Turret ? 0 : 5;
        b->ProducibleStates.emplace();
        list.push_back(b);
        return b;
    };
    const int middle = cells / 2;
    add(DraggableItemType::MainHouse, float(middle), float(middle));
    placer.Mark(middle - 2, middle - 2, 4);
    // The first four turrets ring the house; everything else fills the grid row by row.
    const std::pair<int, int> ring[] = {{-5, 0}, {5, 0}, {0, -5}, {0, 5}};
    auto small = [](DraggableItemType kind) {
        return kind == DraggableItemType::Bed || kind == DraggableItemType::AppleTree ||
               kind == DraggableItemType::PearTree || kind == DraggableItemType::Turret;
    };
    // Turrets, then the large footprints while the grid is open, then the small ones in the gaps.
    auto kinds = KindsFor(buildings);
    std::stable_partition(kinds.begin(), kinds.end(), [&](const auto& k) { return !small(k.first); });
    std::stable_partition(kinds.begin(), kinds.end(), [](const auto& k) { return k.first == DraggableItemType::Turret; });
    int states = 1000;
    for (const auto& [kind, count] : kinds) {
        for (int i = 0; i < count; ++i) {
            float x = 0, z = 0;
            if (kind == DraggableItemType::Turret && i < 4) {
                x = float(middle + ring[i].first);
                z = float(middle + ring[i].second);
                placer.Mark(int(x) - 1, int(z) - 1, 2);
            } else if (!placer.Take(small(kind) ? 2 : 4, x, z)) {
                continue;
            }
            MakeBusy(*add(kind, x, z), i, states);
        }
    }
    data.PlayerProgress = std::make_shared<oatvale::PlayerProgress>(oatvale::PlayerProgress{kCapLevelXP + 100, 5000});
    data.Inventory = std::make_shared<oatvale::InventorySaveData>();
    data.Inventory->InventoryItemsSaveData.emplace();
    for (const auto name : oatvale::kProducibleItemTypeNames) {
        auto item = std::make_shared<oatvale::InventoryItemSaveData>();
        item->Key = std::string(name);
        item->Value = 40;
        data.Inventory->InventoryItemsSaveData->push_back(item);
    }
    data.TimeTillBattle = timeTillBattle;
    data.TimeSaved = savedAt;
    return data;
}

// A data folder of its own with the farm's save in it, and the game started on it the way the
// executable starts it (game-time clock, the shipped scene, the first frame loads the save).
class LoadedFarm {
public:
    static inline const engine::DateTime kStart = engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0, 0);

    LoadedFarm(int buildings, float timeTillBattle)
        : folder_(std::filesystem::temp_directory_path() /
                  ("oatvale-farm-bench-" + std::to_string(::getpid()) + "-" + std::to_string(buildings))) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::WallClock::Start(engine::WallClock::Mode::GameTime, kStart);
        std::filesystem::remove_all(folder_);
        engine::PlatformServices::Configure(folder_.string(), "en");
        oatvale::SerialisationManager::SetFolderPath("");
        oatvale::SerialisationManager::Save("oatvaleSave", WorkingFarm(buildings, timeTillBattle, kStart));
        const auto begin = std::chrono::steady_clock::now();
        engine_ = std::make_unique<engine::Engine>();
        engine::Scene& scene = engine_->GetScene();
        oatvale::GameSetup::Register(scene);
        if (buildings > kLargestFarm) scene.SetBuilder([cells = GridCellsFor(buildings)](engine::Scene& s) { Wider(s, cells); });
        scene.Build();
        engine_->RunFrame(1.0 / 60);
        loadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    ~LoadedFarm() {
        engine_.reset();
        oatvale::SerialisationManager::FinishWrites();  // before its folder goes
        oatvale::GameSetup::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    LoadedFarm(const LoadedFarm&) = delete;
    LoadedFarm& operator=(const LoadedFarm&) = delete;

    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return engine_->GetScene(); }
    // Engine, scene, start-up and the first frame, in which the save is read and the farm rebuilt.
    double LoadSeconds() const { return loadSeconds_; }
    // Wall time of one frame; LastFrameCpu() is the main thread's CPU time in it, which a busy
    // machine taking the core away for a while does not inflate.
    double Frame(double dt = 1.0 / 60) {
        const double cpu = ThreadCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        engine_->RunFrame(dt);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        lastFrameCpu_ = ThreadCpuSeconds() - cpu;
        return wall;
    }
    double LastFrameCpu() const { return lastFrameCpu_; }
    static double ThreadCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    // Nothing dies, so a battle lasts as long as a benchmark wants it to.
    void Immortal() {
        for (oatvale::Attackable* a : Scene().FindComponentsOfType<oatvale::Attackable>()) a->health = 1e12f;
    }
    // A wave past the cap: slimes made from the wave's own template beside the ones it spawned,
    // each after the same building, until `total` walk. They are not the wave's, so the battle
    // still ends with its own; DropExtraSlimes() then takes the survivors away.
    void AddSlimes(size_t total) {
        auto* combat = Scene().FindComponentOfType<oatvale::CombatManager>();
        const auto& wave = combat->SpawnedEnemies();
        if (!combat->homeless || wave.empty()) return;
        for (size_t i = 0; wave.size() + extras_.size() < total; ++i) {
            engine::SceneObject* from = wave[i % wave.size()].Get();
            if (!from) continue;
            const float a = 2.39996f * float(i);  // golden angle: spread, never stacked
            const engine::vec3 at = from->GetTransform().Position() +
                                    engine::vec3(std::cos(a), 0, std::sin(a)) * (0.6f + 0.05f * float(i % 40));
            engine::SceneObject* slime = Scene().Instantiate(*combat->homeless, at, engine::quat(1, 0, 0, 0));
            if (auto* e = slime->GetComponent<oatvale::Enemy>())
                if (auto* f = from->GetComponent<oatvale::Enemy>()) e->SetTarget(f->Target());
            extras_.emplace_back(slime);
        }
    }
    // The game readies its wave a few slimes a frame in the countdown's last second; the extra
    // ones are readied the same way here, between frames.
    void PrepareSlimes(size_t total) {
        auto* combat = Scene().FindComponentOfType<oatvale::CombatManager>();
        if (!combat->homeless) return;
        while (Scene().PreparedCount(*combat->homeless) < total) Scene().Prepare(*combat->homeless);
    }
    void DropExtraSlimes() {
        for (auto& e : extras_)
            if (engine::SceneObject* s = e.Get()) engine::Destroy(s);
        extras_.clear();
    }
    size_t ExtraSlimesAlive() const {
        size_t n = 0;
        for (const auto& e : extras_) n += e.Get() != nullptr;
        return n;
    }
    size_t Buildings() {
        auto* grid = Scene().FindComponentOfType<oatvale::GridManager>();
        return grid ? grid->GetObject()->ChildCount() : 0;
    }

private:
    // The shipped scene on a wider grid, without the allowance check.
    static void Wider(engine::Scene& scene, int cells) {
        oatvale::FarmScene::Build(scene);
        auto* grid = scene.FindComponentOfType<oatvale::GridManager>();
        grid->width = grid->height = cells;
        grid->enforceAllowance = false;
        engine::NavMeshPlanner::Settings ground;
        ground.areaMin = engine::vec3(-8, 0, -8);
        ground.areaMax = engine::vec3(float(cells) + 8, 0, float(cells) + 8);
        ground.agentRadius = oatvale::CombatTuning::Slime().radius;
        ground.maxAgents = 512;  // waves past the cap too
        engine::NavPathPlanner::Use(std::make_shared<engine::NavMeshPlanner>(ground));
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<engine::Ref<engine::SceneObject>> extras_;
    double loadSeconds_ = 0;
    double lastFrameCpu_ = 0;
};

}  // namespace bench
