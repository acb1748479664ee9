// One drag step on a full farm: snapping the dragged building to the finger's cell and asking
// whether it may stand there, on a 30 x 30 grid holding 60 buildings. Goal: under 5 us a step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/grid/CustomGrid.h"

namespace {

using engine::vec3;

engine::SceneObject* Building(engine::Scene& scene, float cells, vec3 position) {
    engine::SceneObject* o = scene.CreateObject("Building");
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {cells, 1, cells};
    box->center = {0, 0.5f, 0};
    return o;
}

void BM_DragStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    oatvale::CustomGrid grid(30, 30, {0, 0, 0});
    // 60 beds on a 2-cell pitch fill the lower part of the grid.
    for (int n = 0; n < 60; ++n) {
        const float x = 1 + 2.0f * static_cast<float>(n % 15), z = 1 + 2.0f * static_cast<float>(n / 15);
        grid.AssignCellsForObject(*Building(scene, 2, {x, 0, z}));
    }
    engine::Log::Clear();
    engine::SceneObject* dragged = Building(scene, 4, {15, 0.5f, 20});
    grid.AssignCellsForObject(*dragged);
    // The finger sweeps across the farm, over free and occupied cells and past the edges.
    std::vector<vec3> targets;
    for (int i = 0; i < 64; ++i)
        targets.push_back({-2.0f + 0.53f * static_cast<float>(i), 0, 1.0f + 0.47f * static_cast<float>(i)});
    size_t step = 0;
    int accepted = 0;
    for (auto _ : state) {
        grid.PlaceOnCell(*dragged, targets[step++ % targets.size()]);
        accepted += grid.CanPlaceObject(*dragged) ? 1 : 0;
    }
    benchmark::DoNotOptimize(accepted);
}
BENCHMARK(BM_DragStep);

}  // namespace
