#include <gtest/gtest.h>

#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PhysicsBody.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/WidgetLayer.h"
#include "game/camera/CameraController.h"

using namespace engine;
using oatvale::CameraController;

namespace {

// A rig over the farm with its camera looking straight down: screen right is +x, screen up is +z.
class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        Input::Reset();
        InterfaceHitTest::SetProvider(nullptr);
        LayerMask::Define(10, "MainTerrain");
        Scene& scene = engine.GetScene();
        rig = scene.CreateObject("CameraRig");
        rig->GetTransform().SetPosition({15, 0, 15});
        body = rig->AddComponent<PhysicsBody>();
        controller = rig->AddComponent<CameraController>();
        controller->bottomLeftMinX = -100;
        controller->bottomLeftMinZ = -100;
        controller->topRightMaxX = 100;
        controller->topRightMaxZ = 100;
        controller->maxForce = 60;
        SceneObject* cameraObject = rig->CreateChild("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetLocalPosition({0, 40, 0});
        cameraObject->GetTransform().SetLocalEulerAngles({90, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 10;
        terrain = scene.CreateObject("Terrain");
        terrain->SetLayer(LayerMask::NameToLayer("MainTerrain"));
        terrain->GetTransform().SetPosition({15, -0.5f, 15});
        terrain->AddComponent<BoxCollider>()->size = {80, 1, 80};
        BeforeFirstFrame();
        Frame({});
    }
    virtual void BeforeFirstFrame() {}
    void TearDown() override {
        Input::Reset();
        WidgetLayer::Install();
    }

    void Frame(std::vector<Touch> touches, float dt = 1.0f / 60) {
        Input::SetFrameTouches(std::move(touches));
        engine.RunFrame(dt);
    }
    static Touch At(vec2 p, TouchPhase phase, int finger = 0) {
        Touch t;
        t.fingerId = finger;
        t.position = p;
        t.phase = phase;
        return t;
    }
    vec3 Rig() const { return rig->GetTransform().Position(); }
    // Terrain under a corner of the view.
    vec3 Ground(vec2 viewport) const {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(camera->ViewportPointToRay(viewport), hit, Physics::kInfinity,
                                     LayerMask::GetMask({"MainTerrain"})));
        return hit.point;
    }

    Engine engine;
    SceneObject* rig = nullptr;
    PhysicsBody* body = nullptr;
    CameraController* controller = nullptr;
    Camera* camera = nullptr;
    SceneObject* terrain = nullptr;
};

TEST_F(CameraControllerTest, OneFingerPansAgainstTheFingerInProportionToFrameTime) {
    const float dt = 1.0f / 64;
    Frame({At({640, 360}, TouchPhase::Began)}, dt);
    EXPECT_EQ(Rig(), vec3(15, 0, 15));
    Frame({At({704, 360}, TouchPhase::Moved)}, dt);  // 64 px right
    EXPECT_EQ(Rig(), vec3(14, 0, 15));
    EXPECT_EQ(controller->Force(), vec3(-1, 0, 0));
    Frame({At({704, 392}, TouchPhase::Moved)}, dt);  // 32 px up
    EXPECT_EQ(Rig(), vec3(14, 0, 14.5f));
    Frame({At({704, 392}, TouchPhase::Stationary)}, dt);
    EXPECT_EQ(Rig(), vec3(14, 0, 14.5f));

    controller->smoothing = 0.5f;
    Frame({At({768, 392}, TouchPhase::Moved)}, dt);
    EXPECT_EQ(Rig(), vec3(13.5f, 0, 14.5f));
    controller->smoothing = 3;  // clamped to 1
    Frame({At({832, 392}, TouchPhase::Moved)}, dt);
    EXPECT_EQ(Rig(), vec3(12.5f, 0, 14.5f));
}

TEST_F(CameraControllerTest, LiftingTheFingerGlidesOnUnderDragUntilItRests) {
    controller->drag = 3;
    body->drag = 3;
    Frame({At({640, 360}, TouchPhase::Began)});
    Frame({At({700, 360}, TouchPhase::Moved)});
    const vec3 force = controller->Force();
    Frame({At({700, 360}, TouchPhase::Ended)});
    EXPECT_FALSE(controller->IsMoving());
    EXPECT_NEAR(body->velocity.x, 60 * force.x, 1e-4);
    float lastX = Rig().x, lastSpeed = -body->velocity.x;
    for (int i = 0; i < 30; ++i) {
        Frame({}, 0.02f);  // one physics step each
        EXPECT_LT(Rig().x, lastX);
        EXPECT_LT(-body->velocity.x, lastSpeed);
        lastX = Rig().x;
        lastSpeed = -body->velocity.x;
    }
    for (int i = 0; i < 600 && body->velocity != vec3(0); ++i) Frame({});
    EXPECT_EQ(body->velocity, vec3(0));
    EXPECT_EQ(Rig().z, 15);
}

TEST_F(CameraControllerTest, NoPanWhileSuspendedOrOverTheInterface) {
    controller->SetCanMoveOrZoomCamera(false);
    Frame({At({640, 360}, TouchPhase::Began)});
    Frame({At({900, 500}, TouchPhase::Moved)});
    Frame({At({900, 500}, TouchPhase::Ended)});
    EXPECT_EQ(Rig(), vec3(15, 0, 15));
    EXPECT_EQ(body->velocity, vec3(0));

    controller->SetCanMoveOrZoomCamera(true);
    SceneObject* widget = engine.GetScene().CreateObject("Button");
    widget->SetLayer(LayerMask::kInterface);
    InterfaceHitTest::SetProvider([&](vec2) { return std::vector<SceneObject*>{widget}; });
    Frame({At({640, 360}, TouchPhase::Began)});
    Frame({At({900, 500}, TouchPhase::Moved)});
    Frame({At({900, 500}, TouchPhase::Ended)});
    EXPECT_EQ(Rig(), vec3(15, 0, 15));
    const float size = camera->orthographicSize;
    Frame({At({600, 360}, TouchPhase::Began, 0), At({680, 360}, TouchPhase::Began, 1)});
    Frame({At({500, 360}, TouchPhase::Moved, 0), At({780, 360}, TouchPhase::Moved, 1)});
    Frame({At({400, 360}, TouchPhase::Moved, 0), At({880, 360}, TouchPhase::Moved, 1)});
    EXPECT_EQ(camera->orthographicSize, size);
}

TEST_F(CameraControllerTest, PinchingZoomsWithinStrictLimits) {
    controller->zoomSpeed = 1;
    controller->minSize = 4;
    controller->maxSize = 12;
    const float dt = 1.0f / 64;
    auto two = [&](float left, float right, TouchPhase phase) {
        Frame({At({640 - left, 360}, phase, 0), At({640 + right, 360}, phase, 1)}, dt);
    };
    two(100, 100, TouchPhase::Began);
    EXPECT_TRUE(controller->IsZooming());
    two(100, 100, TouchPhase::Moved);  // the first zoom frame only takes the distance
    EXPECT_EQ(camera->orthographicSize, 10);
    two(132, 132, TouchPhase::Moved);  // spread by 64 px: one unit smaller
    EXPECT_EQ(camera->orthographicSize, 9);
    two(68, 68, TouchPhase::Moved);  // pinched by 128 px: two units larger...
    EXPECT_EQ(camera->orthographicSize, 11);
    two(36, 36, TouchPhase::Moved);  // ...but exactly the largest size is refused
    EXPECT_EQ(camera->orthographicSize, 11);
    two(36 + 224, 36 + 224, TouchPhase::Moved);  // 7 smaller would be exactly the smallest: refused
    EXPECT_EQ(camera->orthographicSize, 11);
    two(36 + 224 + 32, 36 + 224 + 32, TouchPhase::Moved);  // within limits again
    EXPECT_EQ(camera->orthographicSize, 10);
    two(0, 0, TouchPhase::Ended);
    EXPECT_FALSE(controller->IsZooming());
}

TEST_F(CameraControllerTest, AFastGlideStopsAtTheLimitsWithoutShowingTerrainBeyondThem) {
    controller->bottomLeftMinX = -10;
    controller->bottomLeftMinZ = -10;
    controller->topRightMaxX = 40;
    controller->topRightMaxZ = 40;
    // A quick flick to the lower left moves the view towards the upper right.
    Frame({At({640, 360}, TouchPhase::Began)});
    Frame({At({520, 300}, TouchPhase::Moved)});
    Frame({At({400, 240}, TouchPhase::Ended)});
    ASSERT_GT(body->velocity.x, 50);
    bool reachedX = false;
    for (int i = 0; i < 400; ++i) {
        Frame({});
        const vec3 bl = Ground({0, 0}), tr = Ground({1, 1});
        EXPECT_LE(tr.x, 40 + 1e-3f) << "frame " << i;
        EXPECT_LE(tr.z, 40 + 1e-3f) << "frame " << i;
        EXPECT_GE(bl.x, -10 - 1e-3f) << "frame " << i;
        EXPECT_GE(bl.z, -10 - 1e-3f) << "frame " << i;
        reachedX = reachedX || tr.x > 40 - 1e-3f;
    }
    EXPECT_TRUE(reachedX);
    EXPECT_EQ(body->velocity, vec3(0));
    EXPECT_NEAR(Ground({1, 1}).x, 40, 1e-3);
}

TEST_F(CameraControllerTest, TheViewIsPushedBackByItsOvershootWhileMoving) {
    controller->bottomLeftMinX = 0;
    controller->topRightMaxX = 60;
    controller->bottomLeftMinZ = 0;
    controller->topRightMaxZ = 60;
    // The view spans 35.6 x 20 units; start with its bottom-left corner 3 units left of the limit.
    rig->GetTransform().SetPosition({17.78f - 3, 0, 30});
    body->velocity = {0, 0, 0.5f};
    Frame({}, 0.02f);
    EXPECT_NEAR(Ground({0, 0}).x, 0, 1e-3);
    EXPECT_NEAR(Rig().z, 30.01f, 1e-3);  // the glide itself goes on
}

// A view wider than the limits cannot keep inside both; it is held in the middle, as pushing it
// back from one side and then the other in turn would move the farm under a finger held still.
TEST_F(CameraControllerTest, AViewWiderThanTheLimitsIsCentredAndStaysPut) {
    controller->bottomLeftMinX = 0;
    controller->topRightMaxX = 30;  // the view is 35.6 wide
    rig->GetTransform().SetPosition({20, 0, 15});
    Frame({At({640, 360}, TouchPhase::Began)}, 0.02f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Rig().x, 15, 1e-4) << "frame " << i;
        EXPECT_NEAR(Ground({0, 0}).x + Ground({1, 1}).x, 30, 1e-3) << "frame " << i;
        Frame({At({640, 360}, TouchPhase::Stationary)}, 0.02f);
    }
    EXPECT_EQ(Rig().z, 15);
}

// Nothing moves the view from its limits until the view itself changes: a new screen size or zoom
// pushes it back before any touch, so the first tap lands where the player sees it.
TEST_F(CameraControllerTest, ANewScreenSizeOrZoomSettlesTheViewBeforeAnyTouch) {
    controller->bottomLeftMinZ = 8;  // the view's bottom edge is at z = 5
    Frame({});
    EXPECT_EQ(Rig(), vec3(15, 0, 15));

    Screen::SetSize(720, 1280);
    Frame({});
    EXPECT_NEAR(Ground({0, 0}).z, 8, 1e-3);
    EXPECT_NEAR(Rig().z, 18, 1e-3);

    controller->topRightMaxX = 20;  // the view reaches x = 20.6, but new limits alone move nothing...
    Frame({});
    EXPECT_NEAR(Rig().x, 15, 1e-4);
    camera->orthographicSize = 11;  // ...a zoom does
    Frame({});
    EXPECT_NEAR(Ground({1, 1}).x, 20, 1e-3);
    EXPECT_NEAR(Ground({0, 0}).z, 8, 1e-3);
}

// The view a tall screen starts with is already inside the limits: the first tap does not move it.
class CameraControllerPortraitStartTest : public CameraControllerTest {
protected:
    void BeforeFirstFrame() override {
        Screen::SetSize(720, 1280);  // the view: 11.25 x 20 around (15, 15)
        controller->bottomLeftMinZ = 8;
    }
};

TEST_F(CameraControllerPortraitStartTest, TheFirstTapFindsTheViewAlreadySettled) {
    EXPECT_NEAR(Ground({0, 0}).z, 8, 1e-3);
    const vec3 settled = Rig();
    EXPECT_NEAR(settled.z, 18, 1e-3);
    Frame({At({360, 640}, TouchPhase::Began)});
    EXPECT_EQ(Rig(), settled);
    Frame({At({360, 640}, TouchPhase::Ended)});
    EXPECT_EQ(Rig(), settled);
}

TEST_F(CameraControllerTest, NewBuildingsGoToTheTerrainUnderTheScreenCentre) {
    SceneObject* roof = engine.GetScene().CreateObject("MainHouse");
    roof->GetTransform().SetPosition({15, 0, 15});
    roof->AddComponent<BoxCollider>()->size = {4, 2, 4};
    auto near = [](vec3 a, vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(controller->GetPointOnTerrainInCameraCenter(), vec3(15, 0, 15)));
    rig->GetTransform().SetPosition({20, 0, 9});
    EXPECT_TRUE(near(controller->GetPointOnTerrainInCameraCenter(), vec3(20, 0, 9)));
    terrain->SetName("Meadow");
    EXPECT_EQ(controller->GetPointOnTerrainInCameraCenter(), vec3(0, 0, 0));
}

}  // namespace
