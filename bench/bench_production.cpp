// One frame of a farm in full production: 16 beds and 14 trees, every one growing, with the
// managers they read each frame. Goal: under 50 µs per frame.
#include <benchmark/benchmark.h>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/CombatManager.h"
#include "game/content/Models.h"
#include "game/session/GameManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/DragAndDropComponent.h"
#include "game/production/BedController.h"
#include "game/production/ProducibleBase.h"
#include "game/production/TreeController.h"
#include "game/ui/UiSetup.h"

namespace {

using namespace oatvale;

// The game manager without its start-up: no save file is read here.
class IdleGameManager : public GameManager {
protected:
    void Awake() override {}
    void Start() override {}
};

template <class Controller>
Controller* Place(engine::Scene& scene, const char* name, DraggableItemType type, engine::vec3 position) {
    engine::SceneObject* building = scene.CreateObject(name);
    building->GetTransform().SetPosition(position);
    building->AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
    auto* dragAndDrop = building->AddComponent<DragAndDropComponent>();
    dragAndDrop->GetDraggable()->Type = type;
    dragAndDrop->GetDraggable()->Position = position;
    dragAndDrop->GetDraggable()->Rotation = engine::quat(1, 0, 0, 0);
    return building->AddComponent<Controller>();
}

void BM_FrameOfAFarmInFullProduction(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Input::Reset();
    engine::LayerMask::Define(8, "Draggable");
    RegisterModels();
    UiSetup::Register();  // the interface templates and its hit test: taps ask whether a widget is hit
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({15, 30, 15});
    cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
    cameraObject->AddComponent<engine::Camera>();
    engine::SceneObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<ProducibleItemsManager>();
    managers->AddComponent<IdleGameManager>();
    managers->AddComponent<CombatManager>();
    managers->AddComponent<InventoryManager>();
    managers->AddComponent<PlayerManager>();
    UiSetup::BuildInterface(scene);  // the HUD and the UI manager

    const ProducibleItemType crops[] = {ProducibleItemType::Corn, ProducibleItemType::Carrot, ProducibleItemType::Potato,
                                        ProducibleItemType::Wheat};
    for (int i = 0; i < 16; ++i) {
        auto* bed = Place<BedController>(scene, "Bed", DraggableItemType::Bed,
                                         {2.0f * static_cast<float>(i % 8), 0, 2.0f * static_cast<float>(i / 8)});
        bed->PlantIfCan(crops[i % 4]);
    }
    for (int i = 0; i < 14; ++i) {
        const bool apple = i % 2 == 0;
        auto* tree = Place<TreeController>(scene, apple ? "AppleTree" : "PearTree",
                                           apple ? DraggableItemType::AppleTree : DraggableItemType::PearTree,
                                           {2.0f * static_cast<float>(i % 7), 0, 8 + 2.0f * static_cast<float>(i / 7)});
        tree->treeType = apple ? ProducibleItemType::Apple : ProducibleItemType::Pear;
        tree->AddProducible();
    }
    // A finger on empty ground, resting (0) or tapping every other frame (1), where every building
    // and production casts its tap ray; or no finger at all (2).
    const bool tapping = state.range(0) == 1;
    engine::Touch finger;
    finger.position = {1200, 40};
    finger.phase = engine::TouchPhase::Stationary;
    if (state.range(0) == 2) engine::Input::Reset();
    else engine::Input::SetFrameTouches({finger});
    engine.RunFrame(1.0f / 60);
    bool down = false;
    // A tiny step keeps every crop growing for the whole run.
    for (auto _ : state) {
        if (tapping) {
            down = !down;
            finger.phase = down ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
            engine::Input::SetFrameTouches({finger});
        }
        engine.RunFrame(1e-6f);
    }
    int producing = 0;
    for (const ProducibleBase* p : scene.FindComponentsOfType<ProducibleBase>()) producing += p->GetProducibleState() ? 1 : 0;
    state.counters["producing"] = producing;  // 30 when the farm is what it claims to be
    state.counters["errors"] = static_cast<double>(engine::Log::Errors().size());
    engine::Input::Reset();
}
BENCHMARK(BM_FrameOfAFarmInFullProduction)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
