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

// The ground point under the finger when it went down is still under it, whatever the screen,
// the zoom, the camera's angle or the frame rate.
TEST_F(CameraControllerTest, TheGroundUnderTheFingerStaysUnderIt) {
    struct Case {
        int width, height;
        float size;
        vec3 euler;  // the camera's, on the rig
        vec2 from, to;
        float dt;
    };
    const Case cases[] = {
        {1280, 720, 10, {90, 0, 0}, {640, 360}, {700, 260}, 1.0f / 60},
        {1170, 2532, 10, {90, 0, 0}, {585, 1266}, {765, 966}, 1.0f / 60},
        {1170, 2532, 5, {90, 0, 0}, {585, 1266}, {765, 966}, 1.0f / 20},
        {2532, 1170, 12, {50, 45, 0}, {1266, 585}, {1446, 285}, 1.0f / 60},
        {390, 844, 6, {60, -30, 0}, {195, 422}, {255, 322}, 1.0f / 30},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        camera->orthographicSize = c.size;
        camera->GetTransform().SetLocalEulerAngles(c.euler);
        rig->GetTransform().SetPosition({15, 0, 15});
        Frame({});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(c.from), hit));
        const vec3 ground = hit.point;
        Frame({At(c.from, TouchPhase::Began)}, c.dt);
        for (int i = 1; i <= 10; ++i) {
            const vec2 p = c.from + (c.to - c.from) * (float(i) / 10);
            Frame({At(p, TouchPhase::Moved)}, c.dt);
            const vec3 s = camera->WorldToScreenPoint(ground);
            EXPECT_NEAR(s.x, p.x, 1) << c.width << "x" << c.height << " size " << c.size << " move " << i;
            EXPECT_NEAR(s.y, p.y, 1) << c.width << "x" << c.height << " size " << c.size << " move " << i;
        }
        Frame({At(c.to, TouchPhase::Stationary)}, c.dt);
        body->velocity = vec3(0);
        Input::Reset();
        Frame({At(c.to, TouchPhase::Ended)}, c.dt);
        body->velocity = vec3(0);
        Frame({});
    }
}

TEST_F(CameraControllerTest, OnlyAFractionOfEachStepIsTakenWhenSmoothed) {
    // 1280x720 at size 10: 36 px to a world unit.
    controller->smoothing = 0.5f;
    Frame({At({640, 360}, TouchPhase::Began)});
    Frame({At({712, 360}, TouchPhase::Moved)});
    EXPECT_NEAR(Rig().x, 14, 1e-4);
    EXPECT_NEAR(controller->Force().x, -2, 1e-4);
    controller->smoothing = 3;  // clamped to 1
    Frame({At({748, 324}, TouchPhase::Moved)});
    EXPECT_NEAR(Rig().x, 13, 1e-4);
    EXPECT_NEAR(Rig().z, 16, 1e-4);
}

TEST_F(CameraControllerTest, LiftingTheFingerGlidesOnAtTheFingersSpeedUnderDrag) {
    controller->drag = 3;
    body->drag = 3;
    Frame({At({640, 360}, TouchPhase::Began)}, 1.0f / 30);
    for (int i = 1; i <= 6; ++i) Frame({At({640.0f + 36 * i, 360}, TouchPhase::Moved)}, 1.0f / 30);
    Frame({At({856, 360}, TouchPhase::Ended)}, 1.0f / 30);
    EXPECT_FALSE(controller->IsMoving());
    // A unit every thirtieth of a second, the rig against the finger.
    EXPECT_NEAR(body->velocity.x, -30, 1e-2);
    EXPECT_EQ(body->velocity.z, 0);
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

TEST_F(CameraControllerTest, AFingerPutDownCatchesTheGlide) {
    body->velocity = {20, 0, -10};
    Frame({}, 0.02f);
    ASSERT_NE(Rig(), vec3(15, 0, 15));
    Frame({At({640, 360}, TouchPhase::Began)}, 0.02f);
    const vec3 caught = Rig();
    for (int i = 0; i < 5; ++i) Frame({At({640, 360}, TouchPhase::Stationary)}, 0.02f);
    EXPECT_EQ(Rig(), caught);
    Frame({At({640, 360}, TouchPhase::Ended)}, 0.02f);
    EXPECT_EQ(body->velocity, vec3(0)) << "a finger held still lets go of a resting farm";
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

TEST_F(CameraControllerTest, PinchingZoomsByTheRatioWithinStrictLimits) {
    controller->minSize = 4;
    controller->maxSize = 12;
    auto two = [&](float half, TouchPhase phase) {
        Frame({At({640 - half, 360}, phase, 0), At({640 + half, 360}, phase, 1)});
    };
    two(100, TouchPhase::Began);
    EXPECT_TRUE(controller->IsZooming());
    two(100, TouchPhase::Moved);
    EXPECT_EQ(camera->orthographicSize, 10);
    two(125, TouchPhase::Moved);  // spread by a quarter: a fifth smaller
    EXPECT_NEAR(camera->orthographicSize, 8, 1e-4);
    two(75, TouchPhase::Moved);  // to three fifths: 13.3 would be past the largest, refused
    EXPECT_NEAR(camera->orthographicSize, 8, 1e-4);
    two(100, TouchPhase::Moved);  // by four thirds
    EXPECT_NEAR(camera->orthographicSize, 6, 1e-4);
    two(150, TouchPhase::Moved);  // by half again would be exactly the smallest: refused
    EXPECT_NEAR(camera->orthographicSize, 6, 1e-4);
    two(100, TouchPhase::Moved);
    EXPECT_NEAR(camera->orthographicSize, 9, 1e-4);
    two(0, TouchPhase::Ended);
    EXPECT_FALSE(controller->IsZooming());
}

// The ground point under the fingers' midpoint stays under it as they spread or close, and
// follows the midpoint when both fingers move together.
TEST_F(CameraControllerTest, APinchKeepsTheGroundUnderTheMidpoint) {
    struct Case {
        vec3 euler;
        vec2 mid, midEnd;
        float startHalf, endHalf;
    };
    const Case cases[] = {
        {{90, 0, 0}, {400, 500}, {400, 500}, 60, 120},
        {{90, 0, 0}, {900, 200}, {900, 200}, 120, 100},
        {{50, 30, 0}, {800, 300}, {760, 340}, 50, 100},
    };
    for (const Case& c : cases) {
        camera->orthographicSize = 10;
        camera->GetTransform().SetLocalEulerAngles(c.euler);
        rig->GetTransform().SetPosition({15, 0, 15});
        Frame({});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(c.mid), hit));
        const vec3 ground = hit.point;
        auto two = [&](float t, TouchPhase phase) {
            const vec2 m = c.mid + (c.midEnd - c.mid) * t;
            const float half = c.startHalf + (c.endHalf - c.startHalf) * t;
            Frame({At(m - vec2(half, 0), phase, 0), At(m + vec2(half, 0), phase, 1)});
        };
        two(0, TouchPhase::Began);
        for (int i = 1; i <= 8; ++i) {
            two(float(i) / 8, TouchPhase::Moved);
            const vec2 m = c.mid + (c.midEnd - c.mid) * (float(i) / 8);
            const vec3 s = camera->WorldToScreenPoint(ground);
            EXPECT_NEAR(s.x, m.x, 1) << "pinch at " << c.mid.x << " move " << i;
            EXPECT_NEAR(s.y, m.y, 1) << "pinch at " << c.mid.x << " move " << i;
        }
        EXPECT_NEAR(camera->orthographicSize, 10 * c.startHalf / c.endHalf, 1e-3);
        two(1, TouchPhase::Ended);
        body->velocity = vec3(0);
        Frame({});
        body->velocity = vec3(0);
    }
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
