#include "game/content/FarmScene.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/NavMeshPlanner.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraController.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/BattleResultRecorder.h"
#include "game/combat/CombatManager.h"
#include "game/combat/SlimeTapController.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/CombatTemplates.h"
#include "game/content/CombatTuning.h"
#include "game/content/ModelNames.h"
#include "game/session/GameManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/session/LevelUpEffects.h"
#include "game/grid/GridManager.h"
#include "game/ui/BattleStatsPanelController.h"
#include "game/ui/HudNames.h"
#include "game/ui/StatsPanelController.h"
#include "game/ui/UiSetup.h"

namespace oatvale {
namespace {
// The grid: 30 x 30 cells of one world unit from the world origin; placed buildings are its children.
constexpr int kGridCells = 30;
constexpr engine::vec3 kGridOrigin{0, 0, 0};
// Where the first main house stands: the middle of the grid.
constexpr engine::vec3 kMainHouseSpawnPosition{15, 0, 15};

// A model as a child of `parent`, at a local pose.
engine::SceneObject* Show(engine::Scene& scene, engine::SceneObject* parent, const char* model, engine::vec3 position,
                          float yaw = 0, float scale = 1) {
    const engine::Template* t = engine::TemplateLibrary::Find(model);
    if (!t) return nullptr;
    engine::SceneObject* o = scene.Instantiate(*t, parent);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    o->GetTransform().SetLocalScale(engine::vec3(scale));
    return o;
}
}  // namespace

engine::SceneObject* FarmScene::CreateCameraRig(engine::Scene& scene, const engine::vec3& lookAt,
                                               float orthographicSize) {
    // The rig turns the view a quarter to the diagonal; the camera tilts down from it, so the
    // rig's right and forward are the screen's right and up on the ground.
    engine::SceneObject* cameraRig = scene.CreateObject("CameraRig");
    cameraRig->GetTransform().SetPosition(lookAt);
    cameraRig->GetTransform().SetEulerAngles({0, 45, 0});
    engine::SceneObject* cameraObject = cameraRig->CreateChild("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalPosition({0, 30.64f, -25.71f});  // 40 units back along the view
    cameraObject->GetTransform().SetLocalEulerAngles({50, 0, 0});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = orthographicSize;
    return cameraRig;
}

void FarmScene::Build(engine::Scene& scene) {
    // Looking at the grass just in front of the main house, so a building bought at once appears
    // beside the house rather than on top of it.
    engine::SceneObject* cameraRig = CreateCameraRig(scene, {15, 0, 11}, 11);
    // Pans and glides over the farm; the limits keep the 30 x 30 grid in view at every zoom.
    cameraRig->AddComponent<engine::PhysicsBody>();
    auto* cameraController = cameraRig->AddComponent<CameraController>();
    cameraController->bottomLeftMinX = -19;
    cameraController->topRightMaxX = 49;
    cameraController->bottomLeftMinZ = 8;
    cameraController->topRightMaxZ = 21;
    cameraController->minSize = 4;
    cameraController->maxSize = 13;
    cameraController->smoothing = 1;

    engine::SceneObject* terrain = scene.CreateObject("Terrain");
    terrain->SetLayer(engine::LayerMask::NameToLayer("MainTerrain"));
    terrain->GetTransform().SetPosition({15, -0.5f, 15});
    auto* ground = terrain->AddComponent<engine::BoxCollider>();
    ground->size = {80, 1, 80};
    Show(scene, terrain, models::Terrain, {0, 0.5f, 0});

    // Scenery on the grid's cells; buildings clear it away where they are put down.
    engine::SceneObject* decorations = scene.CreateObject("Decorations");
    BuildingTemplates::ScatterDecorations(*decorations, kGridOrigin, kGridCells, kGridCells, kMainHouseSpawnPosition,
                                          3.5f);

    // Greenery around the grid, outside the cells the player builds on.
    struct Spot {
        const char* model;
        engine::vec3 at;
        float yaw, scale;
    };
    const Spot spots[] = {
        {models::DecorationBush, {-2.5f, 0, 4}, 0, 1.2f},     {models::DecorationBush, {-3, 0, 21}, 50, 1},
        {models::DecorationBush, {33, 0, 9}, 20, 1.3f},       {models::DecorationBush, {8, 0, -2.6f}, 80, 1},
        {models::DecorationBush, {24, 0, 33}, 10, 1.1f},      {models::DecorationFlower, {-2, 0, 12}, 0, 1.4f},
        {models::DecorationFlower, {17, 0, -2.2f}, 30, 1.4f}, {models::DecorationFlower, {32.4f, 0, 24}, 60, 1.4f},
        {models::DecorationFlower, {5, 0, 32.5f}, 10, 1.4f},  {models::DecorationRock, {-3.5f, 0, -2}, 15, 1.5f},
        {models::DecorationRock, {34, 0, 33}, 70, 1.2f},      {models::DecorationRock, {27, 0, -3}, 0, 0.9f},
        // Wild firs, unlike the fruit trees the player buys.
        {models::DecorationFir, {-5, 0, 9}, 0, 1.3f},         {models::DecorationFir, {36, 0, 15}, 40, 1.4f},
        {models::DecorationFir, {14, 0, -5}, 80, 1.2f},       {models::DecorationFir, {12, 0, 35}, 10, 1.3f},
        {models::DecorationFir, {-4.5f, 0, 27}, 20, 1.1f},    {models::DecorationFir, {35, 0, 3}, 60, 1.2f},
    };
    engine::SceneObject* greenery = scene.CreateObject("Greenery");
    for (const Spot& s : spots) Show(scene, greenery, s.model, s.at, s.yaw, s.scale);

    BuildManagers(scene);
}

void FarmScene::BuildManagers(engine::Scene& scene) {
    // Start runs in creation order: the managers first, the game manager (which loads the farm)
    // next, and the interface last, so the HUD's first tick shows the loaded coins and XP.
    scene.CreateObject("ProducibleItemsManager")->AddComponent<ProducibleItemsManager>();
    auto* playerManager = scene.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
    scene.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
    BuildingTemplates::AssignTo(*scene.CreateObject("ItemsToDropManager")->AddComponent<ItemsToDropManager>());
    auto* combatManager = scene.CreateObject("CombatManager")->AddComponent<CombatManager>();
    combatManager->homeless = &CombatTemplates::Slime();
    combatManager->homelessHeight = CombatTemplates::kSlimeHeight;
    combatManager->waveWarning = &CombatTemplates::WaveWarning();
    combatManager->battleLength = CombatTuning::BattleLength();
    combatManager->gridSpawnOffset = CombatTuning::GridSpawnOffset();
    combatManager->GetObject()->AddComponent<SlimeTapController>()->tapTuning = CombatTuning::Tap();
    combatManager->GetObject()->AddComponent<BattleResultRecorder>()->rewardTuning = CombatTuning::Reward();
    // Slimes cross the grid and the strip around it where the waves land; every building on the
    // grid is an obstacle cut out of it.
    engine::NavMeshPlanner::Settings ground;
    ground.areaMin = kGridOrigin - engine::vec3(8, 0, 8);
    ground.areaMax = kGridOrigin + engine::vec3(kGridCells + 8, 0, kGridCells + 8);
    ground.agentRadius = CombatTuning::Slime().radius;
    engine::NavPathPlanner::Use(std::make_shared<engine::NavMeshPlanner>(ground));

    engine::SceneObject* gridObject = scene.CreateObject("GridManager");
    gridObject->GetTransform().SetPosition(kGridOrigin);
    auto* gridManager = gridObject->AddComponent<GridManager>();
    gridManager->width = kGridCells;
    gridManager->height = kGridCells;
    gridManager->DraggingObjectShadow = BuildingTemplates::Marker();
    gridManager->offerOnFreeCellsNearViewCentre = true;

    auto* gameManager = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    gameManager->mainHouseSpawnPosition = kMainHouseSpawnPosition;
    LevelUpEffects::Connect(playerManager->onLevelUp, *gameManager);

    // The interface root with the heads-up display, and the UI manager; then the managers' widgets.
    engine::SceneObject* canvas = UiSetup::BuildInterface(scene);
    if (engine::SceneObject* confirm = scene.Find(HudNames::ConfirmButton)) gridManager->confirmButton = confirm;
    if (engine::SceneObject* cancel = scene.Find(HudNames::CancelButton)) gridManager->cancelButton = cancel;
    if (engine::SceneObject* stats = scene.Find(HudNames::StatsPanel))
        if (auto* controller = stats->GetComponent<StatsPanelController>()) controller->tickSeconds = 0.6f;
    if (engine::SceneObject* line = scene.Find(HudNames::BattleStatsPanel))
        combatManager->battleStatsPanelController = line->GetComponent<BattleStatsPanelController>();
    if (engine::SceneObject* b = scene.Find(HudNames::BuildButton))
        gameManager->openBuildMenuButton = b->GetComponent<engine::Button>();
    if (engine::SceneObject* t = scene.Find(HudNames::EditModeToggle))
        gameManager->enterEditorViewToggle = t->GetComponent<engine::Toggle>();
    if (canvas) gameManager->toPlacePanel = canvas->Find("ToPlacePanel");
}

}  // namespace oatvale
