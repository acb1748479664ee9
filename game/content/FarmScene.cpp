#include "game/content/FarmScene.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TemplateLibrary.h"
#include "game/content/ModelNames.h"
#include "game/ui/UiSetup.h"

namespace oatvale {
namespace {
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

void FarmScene::Build(engine::Scene& scene) {
    // The rig turns the view a quarter to the diagonal; the camera tilts down from it, so the
    // rig's right and forward are the screen's right and up on the ground.
    engine::SceneObject* cameraRig = scene.CreateObject("CameraRig");
    cameraRig->GetTransform().SetPosition({15, 0, 15});
    cameraRig->GetTransform().SetEulerAngles({0, 45, 0});
    engine::SceneObject* cameraObject = cameraRig->CreateChild("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetLocalPosition({0, 30.64f, -25.71f});  // 40 units back along the view
    cameraObject->GetTransform().SetLocalEulerAngles({50, 0, 0});
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 11;

    engine::SceneObject* terrain = scene.CreateObject("Terrain");
    terrain->SetLayer(engine::LayerMask::NameToLayer("MainTerrain"));
    terrain->GetTransform().SetPosition({15, -0.5f, 15});
    auto* ground = terrain->AddComponent<engine::BoxCollider>();
    ground->size = {80, 1, 80};
    Show(scene, terrain, models::Terrain, {0, 0.5f, 0});

    engine::SceneObject* decorations = scene.CreateObject("Decorations");
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* rock = decorations->CreateChild("Rock");
        rock->GetTransform().SetPosition({6.0f + 8.0f * static_cast<float>(i), 0.5f, 10});
        rock->AddComponent<engine::BoxCollider>();
        Show(scene, rock, models::DecorationRock, {0, -0.5f, 0}, 40.0f * float(i));
    }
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
        {models::AppleTree, {-5, 0, 9}, 0, 1.2f},             {models::PearTree, {36, 0, 15}, 40, 1.2f},
        {models::AppleTree, {14, 0, -5}, 80, 1.1f},           {models::PearTree, {12, 0, 35}, 10, 1.2f},
    };
    for (const Spot& s : spots) Show(scene, decorations, s.model, s.at, s.yaw, s.scale);

    // The interface root with the heads-up display, and the UI manager.
    UiSetup::BuildInterface(scene);
}

}  // namespace oatvale
