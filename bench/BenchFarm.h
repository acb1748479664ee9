#pragma once
// What every benchmark farm stands on: a camera looking straight down over the grid, the managers
// (the game manager without its start-up, so no save file is read) and the interface with its HUD.
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/CombatManager.h"
#include "game/session/GameManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/ui/UiSetup.h"

namespace bench {

class IdleGameManager : public oatvale::GameManager {
protected:
    void Awake() override {}
    void Start() override {}
};

inline void BuildFarmBasics(engine::Scene& scene) {
    engine::SceneObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({15, 30, 15});
    cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
    cameraObject->AddComponent<engine::Camera>();
    engine::SceneObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<oatvale::ProducibleItemsManager>();
    managers->AddComponent<IdleGameManager>();
    managers->AddComponent<oatvale::CombatManager>();
    managers->AddComponent<oatvale::InventoryManager>();
    managers->AddComponent<oatvale::PlayerManager>();
    oatvale::UiSetup::BuildInterface(scene);
}

}  // namespace bench
