#include <gtest/gtest.h>

#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/SphereCollider.h"
#include "game/combat/AttackableGrid.h"

using engine::vec3;

namespace {

constexpr int kEnemyLayer = 9;
constexpr int kEnemiesOnly = 1 << kEnemyLayer;

// A field of volumes round a farm: slimes (tagged, on their layer) in a crowd, spread far out and
// on negative ground, a turned box over several cells, and the volumes a search must pass over.
class AttackableGridFixture : public ::testing::Test {
protected:
    engine::SceneObject* Slime(const vec3& at, float radius = 0.4f, const char* tag = "Enemy", int layer = kEnemyLayer) {
        engine::SceneObject* o = scene().CreateObject("Slime");
        o->SetTag(tag);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>()->radius = radius;
        return o;
    }
    engine::SceneObject* Crate(const vec3& at, const vec3& size, float turn) {
        engine::SceneObject* o = scene().CreateObject("Crate");
        o->SetTag("Enemy");
        o->SetLayer(kEnemyLayer);
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetRotation(glm::angleAxis(glm::radians(turn), engine::axis::Up));
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    void Field() {
        for (int i = 0; i < 40; ++i) Slime({float(i % 8) * 1.3f + 10, 0.4f, float(i / 8) * 1.1f + 10});
        Slime({-37.5f, 0.4f, -12.25f});
        Slime({250, 0.4f, 180});
        Slime({12, 0.4f, 12}, 0.4f, "Untagged");               // a building's volume: not an enemy
        Slime({13, 0.4f, 13}, 0.4f, "Enemy", 3);                // an enemy on another layer
        Slime({11, 0.4f, 14})->GetComponent<engine::SphereCollider>()->SetEnabled(false);
        Crate({20, 0.5f, 4}, {14, 1, 1}, 35);
        Crate({-4, 0.5f, -4}, {2, 1, 2}, 0);
    }
    // What the turret searched before the grid: every volume, then the tag.
    static std::vector<engine::Collider*> FullScan(const vec3& centre, float radius, int mask) {
        std::vector<engine::Collider*> out;
        for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius, mask))
            if (c->GetObject()->Tag() == "Enemy") out.push_back(c);
        return out;
    }
    engine::Scene& scene() { return engine.GetScene(); }

    engine::Engine engine;
    oatvale::AttackableGrid grid{"Enemy"};
};

struct Search {
    vec3 centre;
    float radius;
    int mask;
};

TEST_F(AttackableGridFixture, AnswersAsTheFullScanDoesInTheSameOrder) {
    Field();
    const Search searches[] = {
        {{12, 0, 12}, 5, kEnemiesOnly},                      // into the crowd
        {{12, 0, 12}, 5, engine::LayerMask::kEverything},    // the other layer's slime stays out by tag only
        {{12, 0, 12}, 5, (1 << 3) | kEnemiesOnly},
        {{12, 0, 12}, 0.05f, kEnemiesOnly},                  // smaller than a cell
        {{10, 0, 10}, 0.4f, kEnemiesOnly},                   // touching one exactly at its edge
        {{-37.5f, 0, -12.25f}, 0.5f, kEnemiesOnly},          // negative ground
        {{-36.4f, 0.4f, -12.25f}, 0.7f, kEnemiesOnly},       // just out of reach
        {{250, 0, 180}, 1, kEnemiesOnly},                    // far out
        {{26, 0, 8.2f}, 0.8f, kEnemiesOnly},                 // the turned crate's far end
        {{14, 0, 0}, 0.5f, kEnemiesOnly},                    // beside its box but off the crate
        {{600, 0, -600}, 6, kEnemiesOnly},                   // off the grid: nothing
        {{100, 0, 100}, 400, kEnemiesOnly},                  // everything
        {{12, 0, 12}, 5, 0},                                 // no layer
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(testing::Message() << s.centre.x << "," << s.centre.z << " r " << s.radius << " mask " << s.mask);
        EXPECT_EQ(grid.Overlapping(scene(), s.centre, s.radius, s.mask), FullScan(s.centre, s.radius, s.mask));
    }
    EXPECT_FALSE(FullScan({12, 0, 12}, 5, kEnemiesOnly).empty());
    EXPECT_EQ(grid.Builds(), 1);  // searches in one frame share the cells
}

// Within a frame the volumes change under the turrets' searches: a slime walks, is switched off,
// one is made and one destroyed. Each answer is still the full scan's.
TEST_F(AttackableGridFixture, FollowsVolumesThatMoveOrComeAndGoWithinAFrame) {
    Field();
    engine::SceneObject* walker = Slime({30, 0.4f, 30});
    engine::SceneObject* other = Slime({31, 0.4f, 30});
    const Search near{{10, 0, 30}, 2, kEnemiesOnly};
    auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(grid.Overlapping(scene(), near.centre, near.radius, near.mask), FullScan(near.centre, near.radius, near.mask));
    };
    same("before");
    walker->GetTransform().SetPosition({10.5f, 0.4f, 30});
    same("walked in");
    ASSERT_EQ(grid.Overlapping(scene(), near.centre, near.radius, near.mask).size(), 1u);
    walker->GetComponent<engine::SphereCollider>()->radius = 0.01f;
    walker->GetTransform().SetPosition({12.3f, 0.4f, 30});
    same("shrunk out of reach");
    walker->GetComponent<engine::SphereCollider>()->radius = 0.4f;
    same("grown back in");
    walker->SetActive(false);
    same("switched off");
    walker->SetActive(true);
    Slime({9, 0.4f, 31});
    same("a new one");
    engine::Destroy(walker);
    same("destroyed");
    other->GetTransform().SetPosition({9.5f, 0.4f, 29});
    same("another walked in");
}

}  // namespace
