/*
 * Checks ray casts, sphere overlaps, trigger contacts, body motion and the scene's component lists
 * in small worlds whose answers follow from simple arithmetic or a slower direct calculation. The
 * fixture owns an engine, tests fill its scene with volumes, and static calls on Physics then read
 * that scene without being handed it. Queries may be asked straight after most edits, while
 * contacts, motion and the removal of destroyed components need engine.RunFrame to pass time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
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

// Writes down contact callbacks as text in the order they come, so a test can compare kind,
// partner and count together. The tests add it to the trigger's own object.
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
    // Bound to the engine declared above it; members are initialised in declaration order, so the
    // two must not be swapped.
    Scene& scene = engine.GetScene();
};

TEST_F(PhysicsTest, RaycastFindsNearestOnRequestedLayersOnly) {
    Box("Terrain", {0, -0.5f, 0}, {50, 1, 50}, "MainTerrain");
    Box("House", {0, 1, 0}, {2, 2, 2}, "Draggable");
    const Ray down{{0, 10, 0}, {0, -1, 0}};
    RaycastHit hit;
    // The house is 2 high around y 1, so its roof is at y 2 and a ray from y 10 meets it after 8,
    // before the terrain's top at 10.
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
    // Half the scaled length is 2 and the quarter turn lays it on z, while the half width on x is
    // 0.5. So z 1.8 is over the slab and x 1.8 is beside it; scaling after the turn would reverse
    // both results.
    EXPECT_TRUE(Physics::Raycast({{0, 5, 1.8f}, {0, -1, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast({{1.8f, 5, 0}, {0, -1, 0}}, hit));
    b->GetObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit));
}

// Rays repeated within a frame are answered from the first one while nothing changed: every kind
// of change in between must be seen by the second.
TEST_F(PhysicsTest, ARepeatedRaySeesEveryChangeMadeSinceTheFirst) {
    struct Case {
        const char* change;
        std::function<void(BoxCollider& house, SceneObject& parent)> apply;
        const char* expected;
    };
    // A shift of 5 along z takes the house to z 4 to 6, clear of the ray at z 0, which then lands
    // on the ground. A destroyed house must drop out at once, although no frame has run since.
    const Case cases[] = {
        {"nothing", [](BoxCollider&, SceneObject&) {}, "House"},
        {"house moved", [](BoxCollider& h, SceneObject&) { h.GetTransform().Translate({0, 0, 5}); }, "Ground"},
        {"parent moved", [](BoxCollider&, SceneObject& p) { p.GetTransform().Translate({0, 0, 5}); }, "Ground"},
        {"house switched off", [](BoxCollider& h, SceneObject&) { h.GetObject()->SetActive(false); }, "Ground"},
        {"volume disabled", [](BoxCollider& h, SceneObject&) { h.SetEnabled(false); }, "Ground"},
        {"house destroyed", [this](BoxCollider& h, SceneObject&) { scene.Destroy(h.GetObject()); }, "Ground"},
        {"roof added above",
         [this](BoxCollider& h, SceneObject&) {
             Box("Roof", h.GetTransform().Position() + vec3(0, 3, 0), {1, 1, 1});
         },
         "Roof"},
    };
    // Each case gets its own site 10 further along x. The ground is 4 wide, so what earlier cases
    // leave behind stays out of the ray's way.
    float x = 0;
    for (const Case& c : cases) {
        Box("Ground", {x, -0.5f, 0}, {4, 1, 4});
        SceneObject* parent = scene.CreateObject("Parent");
        parent->GetTransform().SetPosition({x, 0, 0});
        BoxCollider* house = Box("House", {x, 1, 0}, {2, 2, 2});
        // Parenting must keep the house's world position, or the first ray misses it: taken as a
        // local offset, x 10 under a parent at 10 would land at 20.
        house->GetObject()->SetParent(parent);
        const Ray down{{x, 10, 0}, {0, -1, 0}};
        RaycastHit first, again;
        // Has to come before the change, to give the second ray an earlier answer that could
        // wrongly be reused.
        ASSERT_TRUE(Physics::Raycast(down, first)) << c.change;
        EXPECT_EQ(first.object->Name(), "House") << c.change;
        c.apply(*house, *parent);
        ASSERT_TRUE(Physics::Raycast(down, again)) << c.change;
        EXPECT_EQ(again.object->Name(), c.expected) << c.change;
        x += 10;
    }
    // A volume resized in place is seen from the next frame on.
    BoxCollider* post = Box("Post", {x, 0, 0}, {1, 1, 1});
    const Ray side{{x + 5, 0, 0}, {-1, 0, 0}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(side, hit));
    // A plain field write with no setter to announce it, hence the frame before asking again. Half
    // the width goes from 0.5 to 2, so the distance from x + 5 drops from 4.5 to 3.
    post->size = {4, 1, 1};
    engine.RunFrame(1.0f / 60);
    ASSERT_TRUE(Physics::Raycast(side, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4);
}

TEST_F(PhysicsTest, OverlapSphereAndClosestPoint) {
    BoxCollider* b = Box("Bed", {5, 0.5f, 5}, {2, 1, 2}, "Draggable");
    SceneObject* s = scene.CreateObject("Slime");
    s->GetTransform().SetPosition({9, 0.5f, 5});
    s->AddComponent<SphereCollider>()->radius = 0.5f;
    // The slime's centre is 2 away and its radius is 0.5, so its surface lies at 1.5 and a mere
    // touch counts as overlap. The bed's near face at x 6 is 1 away, which is why 0.9 below finds
    // nothing.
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
    // A second step apart shows that the exit is not repeated: the total stays at two stays and
    // one exit.
    engine.RunFrame(0.02f);
    EXPECT_EQ(probe->events.back(), "exit Rock");
    EXPECT_EQ(probe->events.size(), 3u);
}

TEST_F(PhysicsTest, BoxesThatOnlyTouchAreNoContact) {
    // Covers x 0 to 2 and its neighbour 2 to 4, so they meet without depth. Contacts need real
    // overlap, unlike OverlapSphere, which counts a touch.
    BoxCollider* trigger = Box("House", {1, 0, 1}, {2, 1, 2});
    trigger->isTrigger = true;
    auto* probe = trigger->GetObject()->AddComponent<ContactProbe>();
    Box("Neighbour", {3, 0, 1}, {2, 1, 2});  // shares a face
    engine.RunFrame(0.02f);
    EXPECT_TRUE(probe->events.empty());
}

// A volume keeps its world box between queries; every kind of change above or in it must show.
TEST_F(PhysicsTest, KeptWorldBoxesFollowEveryChangeOfTheVolumeAndItsParents) {
    SceneObject* farm = scene.CreateObject("Farm");
    SceneObject* shed = farm->CreateChild("Shed");
    auto* box = shed->AddComponent<BoxCollider>();
    SceneObject* pole = scene.CreateObject("Pole");
    auto* ball = shed->CreateChild("Ball")->AddComponent<SphereCollider>();
    // Worked out from scratch, as a volume that never kept anything would.
    auto fresh = [](const Collider& c) {
        const glm::mat4 m = c.GetTransform().LocalToWorld();
        if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) {
            const vec3 k = glm::abs(c.GetTransform().LossyScale());
            // The radius grows with the largest axis, so uneven scale leaves a sphere; the
            // absolute value keeps a mirrored scale from making it negative.
            return Bounds{vec3(m * vec4(s->center, 1)), vec3(s->radius * std::max({k.x, k.y, k.z}))};
        }
        const auto& b = static_cast<const BoxCollider&>(c);
        vec3 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < 8; ++i) {
            const vec3 h = b.size * 0.5f;
            // The three bits of i pick the sign on x, y and z: i = 5 gives +x, -y, +z. All eight
            // corners are needed, since after a turn the outermost one is not known beforehand.
            const vec3 w = vec3(m * vec4(b.center + vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z), 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        return Bounds::FromMinMax(lo, hi);
    };
    // Run in this order on the same objects, so later entries meet volumes already moved, turned
    // and scaled by earlier ones.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the grandparent moves", [&] { farm->GetTransform().SetPosition({3, 0, 4}); }},
        {"the grandparent turns", [&] { farm->GetTransform().SetEulerAngles({0, 30, 0}); }},
        {"the grandparent grows", [&] { farm->GetTransform().SetLocalScale({2, 1, 2}); }},
        {"the parent moves locally", [&] { shed->GetTransform().SetLocalPosition({1, 0, 0}); }},
        {"the parent turns locally", [&] { shed->GetTransform().SetLocalEulerAngles({0, 0, 20}); }},
        {"the volume is resized", [&] { box->size = {3, 1, 2}; }},
        {"the volume is re-centred", [&] { box->center = {0, 0.5f, 0}; }},
        {"the ball grows", [&] { ball->radius = 0.8f; }},
        {"the ball is re-centred", [&] { ball->center = {0, 1, 0}; }},
        {"the parent moves under another object", [&] { shed->SetParent(pole, false); }},
        {"the new grandparent moves", [&] { pole->GetTransform().Translate({0, 2, -1}); }},
    };
    // Both boxes are read before each change so that there is something kept to go stale;
    // otherwise the comparison could pass on a box first worked out afterwards.
    for (const auto& [what, change] : changes) {
        (void)box->Bounds_();
        (void)ball->Bounds_();
        change();
        for (const Collider* c : {static_cast<const Collider*>(box), static_cast<const Collider*>(ball)}) {
            const Bounds kept = c->Bounds_(), expected = fresh(*c);
            EXPECT_NEAR(glm::distance(kept.center, expected.center), 0, 1e-5) << what;
            EXPECT_NEAR(glm::distance(kept.extents, expected.extents), 0, 1e-5) << what;
        }
        // The queries see the moved volume too.
        RaycastHit hit;
        const vec3 middle = box->Bounds_().center;
        EXPECT_TRUE(Physics::Raycast({middle + vec3(0, 20, 0), {0, -1, 0}}, hit)) << what;
        // The closest point lies on the box, so a tiny sphere there must find it. The ball may
        // turn up too, hence a search and not a count.
        const auto near = Physics::OverlapSphere(box->ClosestPoint(middle + vec3(9, 0, 0)), 0.01f);
        EXPECT_NE(std::find(near.begin(), near.end(), box), near.end()) << what;
    }
}

// The box test that runs before the exact one may only ever save work: over turned and scaled
// volumes, rays and spheres close to their edges find exactly what the exact tests find.
TEST_F(PhysicsTest, TheBroadPhaseNeverChangesWhatAQueryFinds) {
    std::vector<Collider*> volumes;
    for (int i = 0; i < 12; ++i) {
        SceneObject* o = scene.CreateObject("V" + std::to_string(i));
        o->GetTransform().SetPosition({float(i % 4) * 3.1f, float(i % 3), float(i / 4) * 2.7f});
        o->GetTransform().SetEulerAngles({float(i) * 13, float(i) * 29, float(i) * 7});
        o->GetTransform().SetLocalScale({1 + float(i % 3) * 0.4f, 1, 0.6f + float(i % 2)});
        if (i % 3 == 0) o->AddComponent<SphereCollider>()->radius = 0.7f;
        else o->AddComponent<BoxCollider>()->size = {1.5f, 0.8f, 1.1f};
        volumes.push_back(o->GetComponent<Collider>());
    }
    uint32_t seed = 12345;
    // The product wraps at 32 bits, and its top 24 bits over 2^24 give a float from 0 up to but
    // not including 1. The fixed seed repeats the same numbers on each run.
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    int hits = 0;
    for (int n = 0; n < 4000; ++n) {
        Collider* aim = volumes[n % volumes.size()];
        // Aimed at a point just inside or outside the volume's surface.
        const vec3 target = aim->ClosestPoint(aim->Bounds_().center + vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f) * 6.0f) +
                            vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f) * 0.002f;
        const vec3 from = target + glm::normalize(vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f)) * (2 + next() * 8);
        const Ray ray{from, glm::normalize(target - from)};
        // Ends within 0.1 percent of the target distance, short of it or past it, so the length
        // limit is tried right at the surface.
        const float reach = glm::distance(from, target) * (0.999f + next() * 0.002f);
        // Compared with their order, so the queries must list volumes as they were created;
        // sorting by distance would fail here.
        std::vector<std::string> expected, found;
        for (Collider* c : volumes) {
            float d = 0;
            vec3 p;
            if (c->Raycast(ray, reach, d, p)) expected.push_back(c->Name());
        }
        for (const RaycastHit& h : Physics::RaycastAll(ray, reach)) found.push_back(h.object->Name());
        EXPECT_EQ(found, expected) << "ray " << n;
        hits += !found.empty();
        const float radius = next() * 0.05f;
        std::vector<std::string> touching, overlapping;
        for (Collider* c : volumes)
            if (c->OverlapsSphere(target, radius)) touching.push_back(c->Name());
        for (Collider* c : Physics::OverlapSphere(target, radius)) overlapping.push_back(c->Name());
        EXPECT_EQ(overlapping, touching) << "sphere " << n;
    }
    // Without this, rays that miss everything would pass, as two empty lists agree.
    EXPECT_GT(hits, 1000);  // the rays do graze and hit
}

TEST_F(PhysicsTest, BodyGlidesUnderDragAndComesToRest) {
    SceneObject* rig = scene.CreateObject("Rig");
    auto* body = rig->AddComponent<PhysicsBody>();
    body->drag = 5;
    body->AddVelocityChange({10, 0, 0});
    engine.RunFrame(0.02f);
    const float afterOne = rig->GetTransform().Position().x;
    // Drag comes off first, 10 * (1 - 5 * 0.02) = 9, and then the body moves 9 * 0.02 = 0.18.
    // Moving first would give 0.2.
    EXPECT_NEAR(afterOne, 10 * 0.9f * 0.02f, 1e-5);
    for (int i = 0; i < 500; ++i) engine.RunFrame(0.02f);
    // Multiplying by 0.9 five hundred times leaves about 1e-22, not zero, so this exact comparison
    // needs the body to cut a tiny speed to rest.
    EXPECT_EQ(body->velocity, vec3(0));
    EXPECT_GT(rig->GetTransform().Position().x, afterOne);
    EXPECT_EQ(rig->GetTransform().Position().y, 0);  // no gravity
}

TEST_F(PhysicsTest, TheRegistriesLoseExactlyWhatGoesAndKeepTheOrderOfTheRest) {
    // Objects, a loose collider and a switched-off one leave in the one frame; the rest stay in order.
    std::vector<BoxCollider*> boxes;
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < 8; ++i) {
        boxes.push_back(Box("B" + std::to_string(i), vec3(float(i) * 3, 0, 0), vec3(1)));
        bodies.push_back(boxes.back()->GetObject()->AddComponent<PhysicsBody>());
    }
    SceneObject* parent = boxes[2]->GetObject();
    parent->CreateChild("Child")->AddComponent<BoxCollider>();  // goes with its parent
    scene.Destroy(boxes[1]->GetObject());
    scene.Destroy(parent);
    // Takes the collider alone: B5 keeps its body, just as B6 below loses its body and keeps its
    // box.
    scene.Destroy(boxes[5]);
    scene.Destroy(bodies[6]);
    boxes[7]->GetObject()->SetActive(false);
    // Eight boxes and the child make 9; destroyed components stay listed until the frame below.
    EXPECT_EQ(scene.Colliders().size(), 9u - 1);  // only the switched-off one has left before the end
    engine.RunFrame(0.02f);
    const std::vector<Collider*> colliders = {boxes[0], boxes[3], boxes[4], boxes[6]};
    const std::vector<PhysicsBody*> rest = {bodies[0], bodies[3], bodies[4], bodies[5]};
    EXPECT_EQ(scene.Colliders(), colliders);
    EXPECT_EQ(scene.Bodies(), rest);
    // Switching the object on again puts both its components back at the end of their lists.
    boxes[7]->GetObject()->SetActive(true);
    EXPECT_EQ(scene.Colliders().back(), boxes[7]);
    EXPECT_EQ(scene.Bodies().back(), bodies[7]);
}

}  // namespace
