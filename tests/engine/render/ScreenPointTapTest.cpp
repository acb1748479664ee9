// The harness taps an object at its screen point; a ray through that point must hit the object,
// for every place on the farm, every zoom and the screen shapes of phones.
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// The camera hangs under a rig, so its world pose combines the rig's turn with the local offset
// and pitch; panning moves just the rig.
struct Pose {
    const char* name;
    vec3 rigEuler;
    vec3 cameraLocal;
    vec3 cameraEuler;
};

TEST(ScreenPointTap, TheScreenPointOfAnObjectHitsItWithARay) {
    const Pose poses[] = {
        {"farm diagonal", {0, 45, 0}, {0, 30.64f, -25.71f}, {50, 0, 0}},
        {"farm square", {0, 0, 0}, {0, 30, -30}, {45, 0, 0}},
        {"straight down", {0, 0, 0}, {0, 40, 0}, {90, 0, 0}},
    };
    const int screens[][2] = {{1280, 720}, {720, 1280}, {2400, 1080}};
    const float sizes[] = {4, 8, 11, 16, 25};
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));

    for (const auto& screen : screens)
        for (const Pose& pose : poses) {
            Engine engine(Engine::Config{1, screen[0], screen[1]});
            Scene& scene = engine.GetScene();
            SceneObject* rig = scene.CreateObject("CameraRig");
            // The middle of the building grid, whose centres run from 1.5 to 28.5 on both axes.
            rig->GetTransform().SetPosition({15, 0, 15});
            rig->GetTransform().SetEulerAngles(pose.rigEuler);
            SceneObject* camObject = rig->CreateChild("Main Camera");
            camObject->SetTag("MainCamera");
            camObject->GetTransform().SetLocalPosition(pose.cameraLocal);
            camObject->GetTransform().SetLocalEulerAngles(pose.cameraEuler);
            auto* camera = camObject->AddComponent<Camera>();

            // Buildings of several sizes on the grid: the collider on the building, the drawn
            // model a child without one, as the building templates do.
            std::vector<SceneObject*> targets;
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 10; ++j) {
                    SceneObject* b = scene.CreateObject("Building");
                    // Sizes 1 and 2 alternate like a chessboard. At a spacing of 3 the colliders
                    // never touch, yet at a slant one may still stand close to the line of sight
                    // to another.
                    const float size = 1 + float((i + j) % 2);
                    // Half the collider's height of 0.8, so it stands on the ground from y 0 to
                    // 0.8.
                    b->GetTransform().SetPosition({1.5f + 3 * float(i), 0.4f, 1.5f + 3 * float(j)});
                    // Quarter turns of a square base leave its outline alone but send the rotation
                    // through the bounds and ray code.
                    b->GetTransform().SetEulerAngles({0, 90.0f * float((i * j) % 4), 0});
                    auto* box = b->AddComponent<BoxCollider>();
                    box->size = {size, 0.8f, size};
                    SceneObject* model = b->CreateChild("Model");
                    model->GetTransform().SetLocalPosition({0, -0.4f, 0});
                    // The drawn box is 2 high and centred on y 0, reaching from -1 to 1, so it
                    // differs from the collider in height and centre. A point taken from what is
                    // drawn must still lead a ray into the collider.
                    model->GetTransform().SetLocalScale({size, 2, size});
                    model->AddComponent<MeshRenderer>(mesh, Color{});
                    targets.push_back(b);
                }

            for (float size : sizes) {
                camera->orthographicSize = size;
                for (float pan : {0.0f, 7.0f}) {
                    rig->GetTransform().SetPosition({15 + pan, 0, 15 - pan});
                    int onScreen = 0;
                    for (SceneObject* target : targets) {
                        // Is given no camera, so it has to find the scene's own, here the single
                        // one tagged MainCamera.
                        const auto point = Camera::ScreenPointOf(*target);
                        ASSERT_TRUE(point);
                        // Points off the screen can't be tapped and are skipped; the count below
                        // keeps a view with no visible building from passing unnoticed.
                        if (point->x < 0 || point->y < 0 || point->x > float(Screen::Width()) ||
                            point->y > float(Screen::Height()))
                            continue;
                        ++onScreen;
                        // The harness's pixel coordinates are whole numbers, top-left origin.
                        const vec2 tapped{std::round(point->x), float(Screen::Height()) - std::round(float(Screen::Height()) - point->y)};
                        RaycastHit hit;
                        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(tapped), hit))
                            << pose.name << " size " << size << " at " << target->GetTransform().Position().x << ","
                            << target->GetTransform().Position().z;
                        // Hitting something isn't enough: a neighbour standing in front would also
                        // give a hit.
                        ASSERT_EQ(hit.object, target) << pose.name << " size " << size;
                    }
                    EXPECT_GT(onScreen, 0) << pose.name << " size " << size;
                }
            }
        }
}

TEST(ScreenPointTap, ObjectsBehindTheCameraOrWithoutBoundsHaveNoScreenPoint) {
    Engine engine;
    SceneObject* cam = engine.GetScene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 10, 0});
    cam->GetTransform().SetEulerAngles({90, 0, 0});
    // Looks straight down from y 10, so the box at y 20 is behind it. That box has a mesh and
    // therefore bounds, which leaves its position as the reason for having no point.
    cam->AddComponent<Camera>();
    SceneObject* above = engine.GetScene().CreateObject("Above");
    above->GetTransform().SetPosition({0, 20, 0});
    above->AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1})), Color{});
    EXPECT_FALSE(Camera::ScreenPointOf(*above));
    EXPECT_FALSE(Camera::ScreenPointOf(*engine.GetScene().CreateObject("Empty")));
}

}  // namespace
