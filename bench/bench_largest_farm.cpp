// The largest farm loaded from its save the way the game starts (see LargestFarm.h), measured at
// 10, 30, 58, 124 and 300 buildings (124 and 300 past the cap) so the costs can be seen to grow
// linearly:
//   Load            engine, scene, start-up and the first frame, which reads the save. Manual time.
//   FrameImmortal/N/1  a frame of the farm with every building busy, over a whole battle with 36
//                   slimes, nothing allowed to die. Goal at 58: under 167 us (1 % of a 60 Hz
//                   frame), and no frame over 1 ms (worst_us; start_us and end_us are the frames
//                   that start and end it).
//   FrameImmortal/N/0  the same farm between battles.
//   RealBattle/N    three whole battles in which buildings and turrets fall and revive as in
//                   play: mean, p99 and worst frame CPU. Goal at 58: no frame over 1 ms of CPU.
//   CrowdedRealBattle/N/S  the same with the wave grown to S slimes from its template (past the
//                   cap): at 124/200 no frame over 2 ms; at 300/500 p99 under 2 ms, none over 4 ms.
//   RealBattleCurve/N/S  the same at every size, the wave growing with the farm past the cap.
//   ToBackground    the pause notification: save file and notifications. Goal at 58: under 2 ms of
//                   CPU (the CPU column; the time column adds the disk's fsync).
//   Autosave        the frame that autosaves after a change (the farm gathered and encoded on the
//                   main thread, handed to the writer thread): its CPU time (autosave_cpu_us)
//                   beside the median of the frames around it (frame_cpu_us). Goal at 58: the
//                   autosave adds under 1 ms.
//   FirstTap        the frames right after a load and a tap on a building in them: none over 1 ms
//                   (first_tap_us: the process's first; tap_us: the median of the later ones).
//   BattleEdges     the frames that start and end a battle, 20 of each: median and worst.
//   FirstBatch      the still world merged into patches as a window's first frame does it, all
//                   at once (a new farm is the house alone: 1).
// Counters ending in _cpu_us are the main thread's CPU time, beside the wall time of the others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/LargestFarm.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/StaticBatch.h"
#include "engine/ui/Canvas.h"
#include "game/combat/CombatManager.h"
#include "game/combat/Enemy.h"
#include "game/combat/TurretAttackable.h"
#include "game/session/GameManager.h"
#include "game/production/AnimalProducibleController.h"
#include "game/production/BedProducibleController.h"
#include "game/production/GeneratorProducibleController.h"
#include "game/production/TreeProducibleController.h"
#include "game/services/notifications/NotificationManager.h"

namespace {

using namespace oatvale;

// A farm that did not load whole measures nothing worth having.
bool LoadedWhole(benchmark::State& state) {
    if (engine::Log::Errors().empty()) return true;
    state.SkipWithError(engine::Log::Errors().front().c_str());
    return false;
}

void CountBusy(benchmark::State& state, engine::Scene& scene) {
    int fed = 0, growing = 0, cooking = 0;
    for (const auto* p : scene.FindComponentsOfType<AnimalProducibleController>())
        fed += p->GetProducibleState() && !p->GetProducibleState()->IsReady;
    for (const auto* p : scene.FindComponentsOfType<BedProducibleController>())
        growing += p->GetProducibleState() && !p->GetProducibleState()->IsReady;
    for (const auto* p : scene.FindComponentsOfType<TreeProducibleController>())
        growing += p->GetProducibleState() && !p->GetProducibleState()->IsReady;
    for (const auto* c : scene.FindComponentsOfType<GeneratorProducibleController>()) cooking += c->IsProducing() || c->IsWaiting();
    state.counters["fed"] = fed;
    state.counters["growing"] = growing;
    state.counters["queued"] = cooking;
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
}

void BM_LargestFarmLoad(benchmark::State& state) {
    const int buildings = static_cast<int>(state.range(0));
    size_t placed = 0;
    for (auto _ : state) {
        bench::LoadedFarm farm(buildings, 40000);
        if (!LoadedWhole(state)) break;
        state.SetIterationTime(farm.LoadSeconds());
        placed = farm.Buildings();
    }
    state.counters["buildings"] = static_cast<double>(placed);
}
BENCHMARK(BM_LargestFarmLoad)->Arg(10)->Arg(30)->Arg(58)->Arg(124)->Arg(300)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Every frame from the one after the load: the battle starts half a second in, the wave walks
// over and fights for the rest of its 120 s and the battle ends (and is saved) just before the
// run does. Nothing dies, so every building stays busy and every slime keeps fighting.
void BM_LargestFarmFrameImmortal(benchmark::State& state) {
    const int buildings = static_cast<int>(state.range(0));
    const bool battle = state.range(1) == 1;
    bench::LoadedFarm farm(buildings, battle ? 0.5f : 40000.0f);
    if (!LoadedWhole(state)) return;
    farm.Immortal();
    auto* combat = farm.Scene().FindComponentOfType<CombatManager>();
    double worst = 0, start = 0, end = 0, worstFight = 0, worstCpu = 0;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    size_t slimes = 0;
    for (auto _ : state) {
        const bool before = combat->BattleInProgress();
        const double t = farm.Frame();
        frames.push_back(t);
        // Until the battle, frames come as a player's would, 1/60 s apart: what the game prepares
        // on workers after a load (the navigation mesh) has the time a real run gives it.
        if (battle && !before && !combat->BattleInProgress()) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60 - t));
            state.ResumeTiming();
        }
        worst = std::max(worst, t);
        worstCpu = std::max(worstCpu, farm.LastFrameCpu());
        if (!before && combat->BattleInProgress()) {
            start = t;
            state.PauseTiming();
            farm.Immortal();  // the new wave too
            state.ResumeTiming();
        } else if (before && !combat->BattleInProgress()) {
            end = t;
        } else {
            worstFight = std::max(worstFight, t);
        }
        slimes = std::max(slimes, combat->SpawnedEnemies().size());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["buildings"] = static_cast<double>(farm.Buildings());
    state.counters["slimes"] = static_cast<double>(slimes);
    state.counters["turrets"] = static_cast<double>(farm.Scene().FindComponentsOfType<TurretAttackable>().size());
    state.counters["worst_us"] = worst * 1e6;
    state.counters["worst_cpu_us"] = worstCpu * 1e6;
    state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1e6;
    if (battle) {
        state.counters["start_us"] = start * 1e6;
        state.counters["end_us"] = end * 1e6;
        state.counters["worst_other_us"] = worstFight * 1e6;  // all but the start and the end
    }
    CountBusy(state, farm.Scene());
}
// 7300 frames: the whole battle of 120 s and a little after it.
BENCHMARK(BM_LargestFarmFrameImmortal)
    ->ArgsProduct({{10, 30, 58, 124, 300}, {0, 1}})
    ->Iterations(7300)
    ->Unit(benchmark::kMicrosecond);

// Three whole battles as in play: nothing is immortal, so buildings and turrets fall, slimes die
// and the battle's end revives what fell; the next battle starts a second after. Frames 1/60 s
// apart between battles, as a player's. Goal at 58 buildings: no frame over 1 ms of CPU.
// Counters: mean, p99 and worst frame CPU over the battles' frames (the one that ends each and
// the next included; end_cpu_us is the two together), buildings that fell, and the navigation
// meshes made on the main thread.
// `slimes` past the wave's own (0: the wave as the table has it) are added from its template as
// each battle starts.
void RealBattles(benchmark::State& state, int buildings, size_t slimesWanted) {
    std::vector<double> cpu;
    int fell = 0, fallen = 0, battles = 0, rebuilds = 0, tiles = 0;
    size_t slimes = 0;
    double first = 0, end = 0;
    int sinceStart = 0;
    for (auto _ : state) {
        bench::LoadedFarm farm(buildings, 0.5f);
        if (!LoadedWhole(state)) break;
        auto* combat = farm.Scene().FindComponentOfType<CombatManager>();
        bool fighting = false, ended = false;
        int between = 0;
        double endFrame = 0;
        for (battles = 0; battles < 3;) {
            const bool before = combat->BattleInProgress();
            if (!before && slimesWanted) farm.PrepareSlimes(slimesWanted);
            const double t = farm.Frame();
            const double c = farm.LastFrameCpu();
            if (combat->BattleInProgress()) {
                // The extra slimes join after the frame that spawned the wave: the first frame
                // counted is the worst of the battle's first two.
                sinceStart = fighting ? sinceStart + 1 : 0;
                fighting = true;
                if (sinceStart <= 1) first = std::max(first, c);
                cpu.push_back(c);
                slimes = std::max(slimes, combat->SpawnedEnemies().size() + farm.ExtraSlimesAlive());
                if (sinceStart == 0 && slimesWanted) farm.AddSlimes(slimesWanted);
            } else {
                // The frame that ends a battle (its wave taken away, the fallen revived, the farm
                // saved) counts, and so does the next, which takes the extra survivors away as the
                // end took the wave's: in play both would be in the one frame.
                if (fighting) {
                    fighting = false;
                    ended = true;
                    ++battles;
                    endFrame = c;
                    cpu.push_back(c);
                    fell += fallen;
                    farm.DropExtraSlimes();
                    between = 0;
                } else if (ended) {
                    ended = false;
                    cpu.push_back(c);
                    end = std::max(end, endFrame + c);
                }
                if (slimesWanted) farm.PrepareSlimes(slimesWanted);
                std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60 - t));
                // The next battle a second after.
                if (battles < 3 && battles > 0 && !fighting && !ended && ++between == 60) combat->StartBattle();
            }
            if (auto* nav = dynamic_cast<engine::NavMeshPlanner*>(&engine::NavPathPlanner::Current()))
                rebuilds = nav->Rebuilds(), tiles = nav->TilesRebuilt();
            fallen = 0;
            if (combat->BattleInProgress())
                for (const auto& a : combat->Stations()) fallen += a && a->IsDead();
        }
    }
    if (cpu.empty()) return;
    double sum = 0;
    for (double c : cpu) sum += c;
    std::sort(cpu.begin(), cpu.end());
    state.counters["buildings"] = buildings;
    state.counters["slimes"] = static_cast<double>(slimes);
    state.counters["mean_cpu_us"] = sum / double(cpu.size()) * 1e6;
    state.counters["p99_cpu_us"] = cpu[cpu.size() * 99 / 100] * 1e6;
    state.counters["worst_cpu_us"] = cpu.back() * 1e6;
    state.counters["first_cpu_us"] = first * 1e6;
    state.counters["end_cpu_us"] = end * 1e6;  // the end frame and the next together
    state.counters["over_1ms"] = static_cast<double>(cpu.end() - std::upper_bound(cpu.begin(), cpu.end(), 1e-3));
    state.counters["fell"] = fell;
    state.counters["nav_rebuilds"] = rebuilds;
    state.counters["nav_tiles"] = tiles;
    state.counters["over_2ms"] = static_cast<double>(cpu.end() - std::upper_bound(cpu.begin(), cpu.end(), 2e-3));
    state.counters["over_4ms"] = static_cast<double>(cpu.end() - std::upper_bound(cpu.begin(), cpu.end(), 4e-3));
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
}

void BM_LargestFarmRealBattle(benchmark::State& state) { RealBattles(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_LargestFarmRealBattle)->Arg(58)->Arg(124)->Iterations(1)->Unit(benchmark::kMillisecond);

// Past the cap in slimes too: the wave grown from its template to (buildings, slimes). Goals: at
// 124 and 200 no frame over 2 ms of CPU; at 300 and 500 p99 under 2 ms and no frame over 4 ms,
// the first included.
void BM_CrowdedRealBattle(benchmark::State& state) {
    RealBattles(state, static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
}
BENCHMARK(BM_CrowdedRealBattle)->Args({124, 200})->Args({300, 500})->Iterations(1)->Unit(benchmark::kMillisecond);

// The curve of real battles by farm size (tools/perf/scaling.py). Up to the cap the farm is at
// level 41, whose wave is 36; past it the wave grows with the farm as the table's last step would
// carry on (36 for 58 buildings): 77 at 124, 186 at 300.
void BM_RealBattleCurve(benchmark::State& state) {
    RealBattles(state, static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
}
BENCHMARK(BM_RealBattleCurve)
    ->Args({10, 36})
    ->Args({30, 36})
    ->Args({58, 36})
    ->Args({124, 36 * 124 / 58})
    ->Args({300, 36 * 300 / 58})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_LargestFarmToBackground(benchmark::State& state) {
    const int buildings = static_cast<int>(state.range(0));
    bench::LoadedFarm farm(buildings, 40000);
    if (!LoadedWhole(state)) return;
    farm.Frame();
    farm.Frame();
    size_t notifications = 0;
    for (auto _ : state) {
        state.PauseTiming();
        NotificationManager::CancelAllNotifications();
        state.ResumeTiming();
        farm.Engine().SendApplicationPause(true);
        state.PauseTiming();
        notifications = NotificationManager::ScheduledNotifications().size();
        state.ResumeTiming();
    }
    state.counters["buildings"] = static_cast<double>(farm.Buildings());
    state.counters["notifications"] = static_cast<double>(notifications);
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
}
BENCHMARK(BM_LargestFarmToBackground)->Arg(10)->Arg(30)->Arg(58)->Arg(124)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_LargestFarmAutosave(benchmark::State& state) {
    const int buildings = static_cast<int>(state.range(0));
    bench::LoadedFarm farm(buildings, 40000);
    if (!LoadedWhole(state)) return;
    farm.Frame();
    farm.Frame();
    auto* gameManager = farm.Scene().FindComponentOfType<GameManager>();
    std::vector<double> saving, others;
    for (auto _ : state) {
        gameManager->OnFarmChanged();
        // Within 10 s the quiet spell and the gap since the last save are over.
        for (int i = 0; i < 600 && gameManager->HasUnsavedChanges(); ++i) {
            farm.Frame();
            (gameManager->HasUnsavedChanges() ? others : saving).push_back(farm.LastFrameCpu());
        }
        state.SetIterationTime(saving.empty() ? 0 : saving.back());
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["autosave_cpu_us"] = median(saving) * 1e6;
    state.counters["worst_autosave_cpu_us"] = saving.empty() ? 0 : *std::max_element(saving.begin(), saving.end()) * 1e6;
    state.counters["frame_cpu_us"] = median(others) * 1e6;
    state.counters["saves"] = static_cast<double>(saving.size());
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
}
BENCHMARK(BM_LargestFarmAutosave)->Arg(10)->Arg(30)->Arg(58)->Arg(124)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The building of a kind nearest the middle of the screen, and its screen point.
engine::SceneObject* OnScreen(engine::Scene& scene, DraggableItemType kind, engine::vec2& point) {
    auto* grid = scene.FindComponentOfType<GridManager>();
    const engine::vec2 middle{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    engine::SceneObject* best = nullptr;
    for (const auto& child : grid->GetObject()->Children()) {
        if (child->Name() != ToString(kind)) continue;
        const auto p = engine::Camera::ScreenPointOf(*child);
        if (p && (!best || glm::length(*p - middle) < glm::length(point - middle))) {
            best = child.get();
            point = *p;
        }
    }
    return best;
}

size_t OpenPanels(engine::Scene& scene) {
    size_t n = 0;
    if (engine::SceneObject* canvas = engine::Canvas::FindRoot(scene))
        for (const auto& child : canvas->Children())
            n += child->ActiveSelf() && child->Name().find("(Clone)") != std::string::npos;
    return n;
}

void BM_LargestFarmFirstTap(benchmark::State& state) {
    const auto kind = static_cast<DraggableItemType>(state.range(0));
    double worstAfterLoad = 0, worstCpu = 0, load = 0;
    std::vector<double> taps, tapsCpu;
    size_t panels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto farm = std::make_unique<bench::LoadedFarm>(bench::kLargestFarm, 40000.0f);
        load = farm->LoadSeconds();
        // As in a window, the pictures not painted yet are painted on a worker.
        engine::SpriteLibrary::PaintInBackground();
        state.ResumeTiming();
        if (!LoadedWhole(state)) break;
        double worst = 0, cpu = 0;
        auto frame = [&] {
            const double t = farm->Frame();
            worst = std::max(worst, t);
            cpu = std::max(cpu, farm->LastFrameCpu());
            return std::pair{t, farm->LastFrameCpu()};
        };
        // Scenery under the buildings goes on the first physics step after the load. The frames
        // before the tap come 1/60 s apart, as a player's do.
        for (int i = 0; i < 5; ++i) {
            const double t = frame().first;
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60 - t));
            state.ResumeTiming();
        }
        engine::vec2 at{0, 0};
        if (!OnScreen(farm->Scene(), kind, at)) {
            state.SkipWithError("nothing of that kind on screen");
            break;
        }
        engine::Input::SetFrameTouches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::Began}});
        const auto down = frame();
        engine::Input::SetFrameTouches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::Ended}});
        const auto up = frame();
        engine::Input::SetFrameTouches({});
        for (int i = 0; i < 5; ++i) frame();
        worstAfterLoad = std::max(worstAfterLoad, worst);
        worstCpu = std::max(worstCpu, cpu);
        taps.push_back(std::max(down.first, up.first));
        tapsCpu.push_back(std::max(down.second, up.second));
        state.PauseTiming();
        panels = OpenPanels(farm->Scene());
        farm.reset();
        engine::Input::Reset();
        state.ResumeTiming();
    }
    if (taps.empty()) return;
    // The first tap of the process also pays for what is made on first use (pictures shown for the
    // first time); the later ones show the tap itself.
    state.counters["first_tap_us"] = taps.front() * 1e6;
    state.counters["first_tap_cpu_us"] = tapsCpu.front() * 1e6;
    std::sort(taps.begin(), taps.end());
    std::sort(tapsCpu.begin(), tapsCpu.end());
    state.counters["tap_us"] = taps[taps.size() / 2] * 1e6;  // median
    state.counters["tap_cpu_us"] = tapsCpu[tapsCpu.size() / 2] * 1e6;
    state.counters["worst_us"] = worstAfterLoad * 1e6;
    state.counters["worst_cpu_us"] = worstCpu * 1e6;
    state.counters["load_ms"] = load * 1e3;
    state.counters["panels"] = static_cast<double>(panels);
}
// A growing bed, a cooking kitchen, a chicken farm with fed hens, a turret.
BENCHMARK(BM_LargestFarmFirstTap)
    ->Arg(static_cast<int>(DraggableItemType::Bed))
    ->Arg(static_cast<int>(DraggableItemType::Kitchen))
    ->Arg(static_cast<int>(DraggableItemType::ChickenFarm))
    ->Arg(static_cast<int>(DraggableItemType::Turret))
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

// The frames that start and end a battle, many times over (Frame/58/1 sees each once): a farm
// loaded afresh each time, frames 1/60 s apart until the battle starts, a battle of one second
// (the slimes are still on their way; the end's work does not depend on it).
void BM_LargestFarmBattleEdges(benchmark::State& state) {
    std::vector<double> starts, ends, startsCpu, endsCpu;
    for (auto _ : state) {
        bench::LoadedFarm farm(bench::kLargestFarm, 0.5f);
        if (!LoadedWhole(state)) break;
        auto* combat = farm.Scene().FindComponentOfType<CombatManager>();
        combat->battleLength = 1;
        double t = 0;
        while (!combat->BattleInProgress()) {
            t = farm.Frame();
            if (!combat->BattleInProgress()) std::this_thread::sleep_for(std::chrono::duration<double>(1.0 / 60 - t));
        }
        starts.push_back(t);
        startsCpu.push_back(farm.LastFrameCpu());
        while (combat->BattleInProgress()) t = farm.Frame();
        ends.push_back(t);
        endsCpu.push_back(farm.LastFrameCpu());
    }
    if (starts.empty()) return;
    auto report = [&](const char* name, std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        state.counters[std::string(name) + "_median_us"] = v[v.size() / 2] * 1e6;
        state.counters[std::string(name) + "_worst_us"] = v.back() * 1e6;
    };
    report("start", starts);
    report("start_cpu", startsCpu);
    report("end", ends);
    report("end_cpu", endsCpu);
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
}
BENCHMARK(BM_LargestFarmBattleEdges)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_LargestFarmFirstBatch(benchmark::State& state) {
    bench::LoadedFarm farm(int(state.range(0)), 40000.0f);
    if (!LoadedWhole(state)) return;
    const engine::Camera* camera = engine::Camera::Main();
    engine::RenderList list;
    list.SetKeepOutOfView(true);
    const float halfWidth = camera->orthographicSize * camera->Aspect(), halfHeight = camera->orthographicSize;
    list.Collect(farm.Scene(), camera->ViewMatrix(), camera->GetTransform().Rotation(), halfWidth, halfHeight);
    const glm::mat4 view = camera->ViewMatrix();
    const engine::vec3 forward = glm::normalize(engine::vec3(view[0][2], view[1][2], view[2][2]));
    std::vector<engine::DrawItem> live, liveBlended;
    size_t patches = 0;
    for (auto _ : state) {
        engine::StaticBatch batch;
        batch.Update(list.Opaque(), list.Blended(), forward, live, liveBlended);
        patches = batch.Patches().size();
    }
    state.counters["draws"] = double(list.Opaque().size() + list.Blended().size());
    state.counters["patches"] = double(patches);
}
BENCHMARK(BM_LargestFarmFirstBatch)->Arg(1)->Arg(bench::kLargestFarm)->Unit(benchmark::kMillisecond);

}  // namespace
