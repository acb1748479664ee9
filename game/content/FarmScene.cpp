#include "game/content/FarmScene.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace oatvale {

void FarmScene::Build(engine::Scene& scene) {
    engine::SceneObject* cameraRig = scene.CreateObject("CameraRig");
    cameraRig->GetTransform().SetPosition({15, 0, 15});
    engine::SceneObject* cameraObject = cameraRig->CreateChild("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalPosition({0, 30, -30});
    cameraObject->GetTransform().SetLocalEulerAngles({45, 0, 0});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 12;

    engine::SceneObject* terrain = scene.CreateObject("Terrain");
    terrain->SetLayer(engine::LayerMask::NameToLayer("MainTerrain"));
    terrain->GetTransform().SetPosition({15, -0.5f, 15});
    auto* ground = terrain->AddComponent<engine::BoxCollider>();
    ground->size = {80, 1, 80};

    engine::SceneObject* rocks = scene.CreateObject("Decorations");
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* rock = rocks->CreateChild("Rock");
        rock->GetTransform().SetPosition({6.0f + 8.0f * static_cast<float>(i), 0.5f, 10});
        rock->AddComponent<engine::BoxCollider>();
    }
}

}  // namespace oatvale
