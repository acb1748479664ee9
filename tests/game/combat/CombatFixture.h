/*
 * Puts up the battlefield before each test and gives the test body short ways to add buildings and
 * slimes, pass frames and read the log. Buildings go under the grid manager's object, where a
 * battle looks for its stations, and each carries a probe whose counters show which battle calls
 * reached it. Slimes come from one template that the combat manager also spawns its waves from, so
 * a slime placed by hand and one of a wave are built alike. Time moves only when a test runs a
 * frame.
 */
#pragma once
// A small battlefield: the managers, a 30 x 30 grid at the world origin, plain buildings under the
// grid manager (a collision box, an attackable station and a probe controller that counts what it
// is told), and a slime template that walks the straight way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/SceneObject.h"
#include "engine/SphereCollider.h"
#include "engine/Template.h"
#include "game/combat/AttackableStation.h"
#include "game/combat/CombatManager.h"
#include "game/combat/SlimeController.h"
#include "game/session/GameManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/RecordKeepingController.h"
#include "game/ui/UIManager.h"

namespace combat_test {

using engine::vec3;

// The real game manager without its start-up (no save file is read in unit tests).
class QuietGameManager : public oatvale::GameManager {
protected:
    void Awake() override {}
    void Start() override {}
};

// A building controller that records what the battle tells it.
class ProbeBuilding : public oatvale::RecordKeepingController {
public:
    void OnDestroyed() override { ++destroyed; }
    void OnBattleEnd() override { ++battleEnded; }
    void OnBattleStart() override { ++battleStarted; }
    int destroyed = 0, battleEnded = 0, battleStarted = 0;
};

class CombatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The log, the input and the path planner are reached through static calls rather than
        // through the engine member, so they are reset here to keep one test's state out of the
        // next.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Input::Reset();
        engine::NavPathPlanner::Use(nullptr);
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject* managers = scene.CreateObject("Managers");
        gameManager = managers->AddComponent<QuietGameManager>();
        combat = managers->AddComponent<oatvale::CombatManager>();
        player = managers->AddComponent<oatvale::PlayerManager>();
        managers->AddComponent<oatvale::UIManager>();
        gridManager = scene.CreateObject("GridManager")->AddComponent<oatvale::GridManager>();
        gridManager->width = 30;
        gridManager->height = 30;

        // The builder runs anew for each slime and reads slimeSpeed at that moment, so a test that
        // changes the speed affects only slimes built afterwards.
        slimeTemplate = engine::Template("TestSlime", [this](engine::SceneObject& root) {
            root.SetTag(oatvale::Enemy::kTag);
            root.AddComponent<engine::SphereCollider>()->radius = 0.4f;
            root.AddComponent<engine::Animator>();
            root.AddComponent<engine::NavAgent>()->speed = slimeSpeed;
            auto* slime = root.AddComponent<oatvale::SlimeController>();
            slime->health = 30;
            slime->damage = 10;
            slime->timeBetweenHits = 1;
            slime->maxDistanceToAttack = 1;
        });
        // The manager holds a pointer to the template, so a test can put its own in place, for
        // instance one that counts what is built.
        combat->homeless = &slimeTemplate;
        combat->battleLength = 60;
        Frame();
    }

    // A test may install a planner of its own; dropping it here keeps it from outliving the test.
    void TearDown() override { engine::NavPathPlanner::Use(nullptr); }

    void Frame(float dt = 1.0f / 60) { engine.RunFrame(dt); }
    // Large steps pass a battle quickly: 61 frames of one second outlast the battle length of 60.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    // A 2 x 2 building standing on the grid.
    oatvale::AttackableStation* Building(const std::string& name, const vec3& position, float health = 100) {
        // Being a child of the grid manager's object is what lets a battle collect the station,
        // and the order of creation becomes the order of the stations.
        engine::SceneObject* b = gridManager->GetObject()->CreateChild(name);
        b->GetTransform().SetPosition(position);
        auto* box = b->AddComponent<engine::BoxCollider>();
        box->size = {2, 1, 2};
        // Lifted by half its height, the box stands on its position: at (15, 0, 15) it covers 14
        // to 16 in x and z, and 0 to 1 in y.
        box->center = {0, 0.5f, 0};
        b->AddComponent<ProbeBuilding>();
        auto* station = b->AddComponent<oatvale::AttackableStation>();
        station->health = health;
        return station;
    }
    // The lookup is not checked for null, so pass only attackables whose object carries a
    // ProbeBuilding or a class derived from it.
    static ProbeBuilding& Probe(oatvale::Attackable* a) { return *a->GetObject()->GetComponent<ProbeBuilding>(); }

    // A slime outside any battle's wave, started.
    oatvale::SlimeController* Slime(const vec3& position) {
        // The quaternion takes w first, so this is no rotation. Made through the scene and not by
        // the manager, the slime is absent from SpawnedEnemies.
        engine::SceneObject* o = engine.GetScene().Instantiate(slimeTemplate, position, engine::quat(1, 0, 0, 0));
        return o->GetComponent<oatvale::SlimeController>();
    }
    // Empty references are passed over, so the result can be shorter than SpawnedEnemies. The
    // pointers are raw: to ask about a slime after the battle's end has removed it, keep an
    // engine::Ref to its object instead.
    std::vector<oatvale::SlimeController*> WaveSlimes() const {
        std::vector<oatvale::SlimeController*> out;
        for (const auto& e : combat->SpawnedEnemies())
            if (e) out.push_back(e->GetComponent<oatvale::SlimeController>());
        return out;
    }
    // Matches any part of any line logged since SetUp cleared the log.
    bool Logged(const std::string& text) const {
        for (const auto& l : engine::Log::Lines())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    bool ErrorLogged(const std::string& text) const {
        for (const auto& e : engine::Log::Errors())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared first, the engine is destroyed after the other members. The pointers below own
    // nothing: they name components that live in its scene.
    engine::Engine engine;
    QuietGameManager* gameManager = nullptr;
    oatvale::CombatManager* combat = nullptr;
    oatvale::PlayerManager* player = nullptr;
    oatvale::GridManager* gridManager = nullptr;
    engine::Template slimeTemplate;
    float slimeSpeed = 2;
};

}  // namespace combat_test
