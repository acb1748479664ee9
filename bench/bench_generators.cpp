// One frame of four generators (feed generator, kitchen, drinks factory, dairy factory) from
// their shipped templates, each queue full: a ready cooking, a producing one and the rest waiting,
// smoke rising, a ready bubble over each, and the kitchen's panel open with its slots counting
// down. Goal: under 10 µs per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFarm.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/Models.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/CookingSignController.h"
#include "game/production/GeneratorController.h"
#include "game/production/GeneratorProducibleController.h"
#include "game/save/Draggable.h"
#include "game/ui/GeneratorPanelController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSetup.h"

namespace {

using namespace oatvale;

std::shared_ptr<ProducibleState> Record(int n, ProducibleItemType type, bool ready, bool waiting) {
    auto state = std::make_shared<ProducibleState>("00000000-0000-4000-8000-" + std::to_string(100000000000 + n));
    state->Type = type;
    state->TotalTime = ready ? 1e6f : 0;
    state->IsReady = ready;
    state->IsWaiting = waiting;
    return state;
}

void BM_FrameOfFourGeneratorsWithFullQueuesAndThePanelOpen(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Input::Reset();
    engine::LayerMask::Define(8, "Draggable");
    RegisterModels();
    BuildingTemplates::Register();
    UiSetup::Register();
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    bench::BuildFarmBasics(scene);

    struct Kind {
        DraggableItemType building;
        ProducibleItemType result;
    };
    const Kind kinds[] = {{DraggableItemType::FeedGenerator, ProducibleItemType::CowFeed},
                          {DraggableItemType::Kitchen, ProducibleItemType::Bread},
                          {DraggableItemType::DrinksFactory, ProducibleItemType::AppleJuice},
                          {DraggableItemType::DairyFactory, ProducibleItemType::Cheese}};
    GeneratorController* kitchen = nullptr;
    int n = 0;
    // 0: the whole case; 1: without the panel; 2: the interface alone, for the part that is not
    // the generators' own.
    const int variant = static_cast<int>(state.range(0));
    for (int i = 0; i < (variant == 2 ? 0 : 4); ++i) {
        const engine::vec3 position{5.0f * static_cast<float>(i), 0, 5};
        engine::SceneObject* building = scene.Instantiate(BuildingTemplates::Get(kinds[i].building));
        building->GetTransform().SetPosition(position);
        auto* dragAndDrop = building->GetComponent<DragAndDropComponent>();
        dragAndDrop->GetDraggable()->Position = position;
        dragAndDrop->GetDraggable()->Rotation = engine::quat(1, 0, 0, 0);
        auto* generator = building->GetComponent<GeneratorController>();
        // At least three places, so every queue has a ready, a producing and a waiting cooking.
        generator->maxQueueLength = std::max(3, generator->maxQueueLength);
        for (int slot = 0; slot < generator->maxQueueLength; ++slot)
            generator->LoadProducible(Record(++n, kinds[i].result, slot == 0, slot >= 2));
        if (kinds[i].building == DraggableItemType::Kitchen) kitchen = generator;
    }
    engine.RunFrame(1.0f / 60);
    engine::SceneObject* panel = nullptr;
    if (variant == 0)
        panel = scene.FindComponentOfType<UIManager>()->ShowGeneratorPanel(GeneratorTypes::Kitchen, kitchen->GetOnCookEvent(),
                                                                   kitchen->GetOnCollectClickedEvent(),
                                                                   kitchen->maxQueueLength, kitchen->ProducibleBases());
    engine.RunFrame(1.0f / 60);
    engine.RunFrame(1.0f / 60);

    // A tiny step keeps every cooking where it is for the whole run.
    for (auto _ : state) engine.RunFrame(1e-6f);

    int ready = 0, producing = 0, waiting = 0, signs = 0;
    for (const auto* c : scene.FindComponentsOfType<GeneratorProducibleController>()) {
        ready += c->IsReady();
        producing += c->IsProducing();
        waiting += c->IsWaiting();
    }
    for (const auto* s : scene.FindComponentsOfType<CookingSignController>()) signs += s->Shown();
    state.counters["ready"] = ready;          // 4
    state.counters["producing"] = producing;  // 4
    state.counters["waiting"] = waiting;      // 4
    state.counters["smoking"] = signs;        // 4
    state.counters["panelOpen"] = panel && !panel->IsDestroyRequested() ? 1 : 0;
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
}
BENCHMARK(BM_FrameOfFourGeneratorsWithFullQueuesAndThePanelOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
