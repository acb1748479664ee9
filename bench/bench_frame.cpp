// Frame loop overhead: 10,000 objects, each with a component whose frame tick does almost nothing.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 0.001f; }
};

class Idle : public engine::Component {};

void BM_FrameWithTickingComponents(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.GetScene().CreateObject("Obj")->AddComponent<Spinner>();
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);  // items/s: inverse of the cost per component tick
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(10000);

// Components without a frame tick should cost next to nothing once they are found idle.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) engine.GetScene().CreateObject("Obj")->AddComponent<Idle>();
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_FrameWithIdleComponents);

}  // namespace
