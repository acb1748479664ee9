// One frame of eight chicken farms with five fed chickens each: every animal ticks, eats now and
// then, and its production advances. Goal: under 20 µs per frame.
#include <benchmark/benchmark.h>

#include "bench/BenchFarm.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/Models.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/AnimalController.h"
#include "game/production/AnimalProducibleController.h"
#include "game/production/FarmController.h"
#include "game/production/OnAddAnimalButtonClickedEvent.h"
#include "game/ui/UiSetup.h"

namespace {

using namespace oatvale;

void BM_FrameOfFortyFedAnimals(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Input::Reset();
    engine::LayerMask::Define(8, "Draggable");
    engine::LayerMask::Define(9, "Animal");
    RegisterModels();
    UiSetup::Register();
    BuildingTemplates::Register();
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    bench::BuildFarmBasics(scene);

    std::vector<FarmController*> farms;
    for (int i = 0; i < 8; ++i) {
        const engine::vec3 at{5.0f * static_cast<float>(i % 4), 0, 5.0f * static_cast<float>(i / 4)};
        engine::SceneObject* building =
            engine::Instantiate(BuildingTemplates::Get(DraggableItemType::ChickenFarm), at, engine::quat(1, 0, 0, 0));
        building->GetComponent<DragAndDropComponent>()->GetDraggable()->Position = at;
        auto* farm = building->GetComponent<FarmController>();
        for (int a = 0; a < 5; ++a) farm->GetOnAddAnimalButtonClickedEvent()->Invoke();
        farms.push_back(farm);
    }
    engine.RunFrame(1.0f / 60);
    for (FarmController* farm : farms)
        for (const auto& animal : farm->AnimalsAtTheStation())
            animal->GetComponent<AnimalController>()->FeedIfCan(ProducibleItemType::ChickenFeed);
    // The buy-animals panels the adding opened are closed, as the next touch would.
    for (FarmController* farm : farms)
        if (engine::SceneObject* panel = farm->BuyAnimalsPanel()) engine::Destroy(panel);

    // No finger (0); a finger resting on empty ground (1); tapping there every other frame (2),
    // where every farm, animal and production asks what its tap hit.
    engine::Touch finger;
    finger.position = {1200, 40};
    finger.phase = engine::TouchPhase::Stationary;
    if (state.range(0) == 0) engine::Input::Reset();
    else engine::Input::SetFrameTouches({finger});
    engine.RunFrame(1.0f / 60);
    bool down = false;
    // Sixtieths of a second: the eating cycles turn over during the run, and no egg gets ready.
    for (auto _ : state) {
        if (state.range(0) == 2) {
            down = !down;
            finger.phase = down ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
            engine::Input::SetFrameTouches({finger});
        }
        engine.RunFrame(1.0f / 60);
    }
    int fed = 0;
    for (const AnimalProducibleController* p : scene.FindComponentsOfType<AnimalProducibleController>())
        fed += p->GetProducibleState() && !p->GetProducibleState()->IsReady ? 1 : 0;
    state.counters["producing"] = fed;  // 40 when the farms are what they claim to be
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
    engine::Input::Reset();
}
BENCHMARK(BM_FrameOfFortyFedAnimals)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
