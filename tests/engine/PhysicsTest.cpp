#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"
#include "engine/SphereCollider.h"

using namespace engine;

namespace {

class ContactProbe : public Component {
public:
    std::vector<std::string> events;

protected:
    void OnTriggerStay(Collider& other) override { events.push_back("stay " + other.Name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        LayerMask::Define(8, "Draggable");
        LayerMask::Define(10, "MainTerrain");
    }
    BoxCollider* Box(const std::string& name, vec3 pos, vec3 size, const std::string& layer = "Default") {
        SceneObject* o = scene.CreateObject(name);
        o->SetLayer(LayerMask::NameToLayer(layer));
        o->GetTransform().SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(PhysicsTest, RaycastFindsNearestOnRequestedLayersOnly) {
    Box("Terrain", {0, -0.5f, 0}, {50, 1, 50}, "MainTerrain");
    Box("House", {0, 1, 0}, {2, 2, 2}, "Draggable");
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.object->Name(), "House");
    EXPECT_NEAR(hit.distance, 8, 1e-4);
    EXPECT_NEAR(hit.point.y, 2, 1e-4);
    ASSERT_TRUE(Physics::Raycast(down, hit, Physics::kInfinity, LayerMask::GetMask({"MainTerrain"})));
    EXPECT_EQ(hit.object->Name(), "Terrain");
    EXPECT_FALSE(Physics::Raycast(down, hit, 5.0f));  // max length stops short of the roof
    EXPECT_EQ(Physics::RaycastAll(down).size(), 2u);
}

TEST_F(PhysicsTest, RaycastRespectsRotationScaleAndSwitchedOffObjects) {
    BoxCollider* b = Box("Slab", {0, 0, 0}, {1, 1, 1});
    b->GetTransform().SetLocalScale({4, 1, 1});
    b->GetTransform().SetEulerAngles({0, 90, 0});  // now long along z
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({{0, 5, 1.8f}, {0, -1, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast({{1.8f, 5, 0}, {0, -1, 0}}, hit));
    b->GetObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
}

TEST_F(PhysicsTest, OverlapSphereAndClosestPoint) {
    BoxCollider* b = Box("Bed", {5, 0.5f, 5}, {2, 1, 2}, "Draggable");
    SceneObject* s = scene.CreateObject("Slime");
    s->GetTransform().SetPosition({9, 0.5f, 5});
    s->AddComponent<SphereCollider>()->radius = 0.5f;
    EXPECT_EQ(Physics::OverlapSphere({7, 0.5f, 5}, 1.5f).size(), 2u);  // reaches both surfaces exactly
    EXPECT_EQ(Physics::OverlapSphere({7, 0.5f, 5}, 1.5f, LayerMask::GetMask({"Draggable"})).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({7, 0.5f, 5}, 0.9f).empty());
    const vec3 p = b->ClosestPoint({10, 0.5f, 5});
    EXPECT_NEAR(p.x, 6, 1e-5);
    EXPECT_EQ(b->Bounds_().ClosestPoint({5, 9, 5}), vec3(5, 1, 5));
}

TEST_F(PhysicsTest, TriggerStayEachStepThenExitOnceWhenApart) {
    BoxCollider* trigger = Box("Marker", {0, 0, 0}, {2, 1, 2});
    trigger->isTrigger = true;
    auto* probe = trigger->GetObject()->AddComponent<ContactProbe>();
    BoxCollider* rock = Box("Rock", {0.5f, 0, 0.5f}, {1, 1, 1});
    engine.RunFrame(0.04f);  // two physics steps
    EXPECT_EQ(probe->events, (std::vector<std::string>{"stay Rock", "stay Rock"}));
    rock->GetTransform().SetPosition({5, 0, 5});
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    EXPECT_EQ(probe->events.back(), "exit Rock");
    EXPECT_EQ(probe->events.size(), 3u);
}

TEST_F(PhysicsTest, BoxesThatOnlyTouchAreNoContact) {
    BoxCollider* trigger = Box("House", {1, 0, 1}, {2, 1, 2});
    trigger->isTrigger = true;
    auto* probe = trigger->GetObject()->AddComponent<ContactProbe>();
    Box("Neighbour", {3, 0, 1}, {2, 1, 2});  // shares a face
    engine.RunFrame(0.02f);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(PhysicsTest, BodyGlidesUnderDragAndComesToRest) {
    SceneObject* rig = scene.CreateObject("Rig");
    auto* body = rig->AddComponent<PhysicsBody>();
    body->drag = 5;
    body->AddVelocityChange({10, 0, 0});
    engine.RunFrame(0.02f);
    const float afterOne = rig->GetTransform().Position().x;
    EXPECT_NEAR(afterOne, 10 * 0.9f * 0.02f, 1e-5);
    for (int i = 0; i < 500; ++i) engine.RunFrame(0.02f);
    EXPECT_EQ(body->velocity, vec3(0));
    EXPECT_GT(rig->GetTransform().Position().x, afterOne);
    EXPECT_EQ(rig->GetTransform().Position().y, 0);  // no gravity
}

}  // namespace
