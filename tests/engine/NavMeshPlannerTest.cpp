#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/NavAgent.h"
#include "engine/NavMeshPlanner.h"
#include "engine/NavObstacle.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class NavMeshFixture : public ::testing::Test {
protected:
    void SetUp() override {
        planner = std::make_shared<NavMeshPlanner>(NavMeshPlanner::Settings{});
        NavPathPlanner::Use(planner);
    }
    void TearDown() override { NavPathPlanner::Use(nullptr); }

    // A building: a box on the ground that agents walk round.
    SceneObject* Building(const vec3& centre, float size) {
        SceneObject* b = engine.GetScene().CreateObject("Building");
        b->GetTransform().SetPosition(centre);
        auto* box = b->AddComponent<BoxCollider>();
        box->size = {size, 2, size};
        box->center = {0, 1, 0};
        b->AddComponent<NavObstacle>();
        return b;
    }
    NavAgent* Agent(const vec3& at, float speed = 2) {
        SceneObject* o = engine.GetScene().CreateObject("Slime");
        o->GetTransform().SetPosition(at);
        auto* agent = o->AddComponent<NavAgent>();
        agent->speed = speed;
        agent->radius = 0.35f;
        return agent;
    }
    static bool Inside(const SceneObject* building, const vec3& p) {
        const Bounds b = building->GetComponent<BoxCollider>()->Bounds_();
        return p.x > b.Min().x && p.x < b.Max().x && p.z > b.Min().z && p.z < b.Max().z;
    }

    Engine engine;
    std::shared_ptr<NavMeshPlanner> planner;
};

TEST_F(NavMeshFixture, ASlimeBehindARowOfBuildingsWalksRoundItToTheOtherSide) {
    // A wall of five 4 x 4 buildings from z = 0 to z = 20 at x = 12.
    std::vector<SceneObject*> row;
    for (int i = 0; i < 5; ++i) row.push_back(Building({12, 0, 2.0f + 4.0f * float(i)}, 4));
    NavAgent* slime = Agent({6, 0.3f, 12});
    engine.RunFrame(1.0 / 60);
    slime->SetDestination({18, 0, 12});
    bool crossed = false, throughABuilding = false;
    for (int frame = 0; frame < 60 * 30 && !crossed; ++frame) {
        engine.RunFrame(1.0 / 60);
        const vec3 p = slime->GetTransform().Position();
        for (const SceneObject* b : row) throughABuilding |= Inside(b, p);
        crossed = glm::length(vec3(p.x - 18, 0, p.z - 12)) < 0.5f;
    }
    EXPECT_TRUE(crossed) << slime->GetTransform().Position().x << " " << slime->GetTransform().Position().z;
    EXPECT_FALSE(throughABuilding);
    EXPECT_FLOAT_EQ(slime->GetTransform().Position().y, 0.3f);
}

// A building that falls mid-walk opens its place at once: the slime goes through the gap rather
// than round the row, the standing buildings are still walked round, and the one revived closes
// its place again. Only the tiles it covers are made again.
TEST_F(NavMeshFixture, ASlimeWalksThroughThePlaceOfAFallenBuildingAndRoundTheStandingOnes) {
    std::vector<SceneObject*> row;
    for (int i = 0; i < 5; ++i) row.push_back(Building({12, 0, 2.0f + 4.0f * float(i)}, 4));
    SceneObject* fallen = row[2];
    NavAgent* slime = Agent({6, 0, 10});
    engine.RunFrame(1.0 / 60);
    slime->SetDestination({18, 0, 10});
    for (int frame = 0; frame < 30; ++frame) engine.RunFrame(1.0 / 60);
    const int rebuilds = planner->Rebuilds();
    fallen->GetComponent<NavObstacle>()->SetCarving(false);
    bool crossed = false, throughTheGap = false, throughAStanding = false;
    int frames = 0;
    for (; frames < 60 * 30 && !crossed; ++frames) {
        engine.RunFrame(1.0 / 60);
        const vec3 p = slime->GetTransform().Position();
        throughTheGap |= Inside(fallen, p);
        for (const SceneObject* b : row) throughAStanding |= b != fallen && Inside(b, p);
        crossed = glm::length(vec3(p.x - 18, 0, p.z - 10)) < 0.5f;
    }
    EXPECT_TRUE(crossed);
    EXPECT_TRUE(throughTheGap);
    EXPECT_FALSE(throughAStanding);
    // Straight across is 12 units at 2 a second; round the row is twice as far.
    EXPECT_LT(frames, 60 * 8);
    EXPECT_GT(planner->TilesRebuilt(), 0);
    EXPECT_LT(planner->TilesRebuilt(), 9);
    EXPECT_EQ(planner->Rebuilds(), rebuilds + 1);

    fallen->GetComponent<NavObstacle>()->SetCarving(true);
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(planner->IsWalkable({12, 0, 10}));
    EXPECT_TRUE(planner->IsWalkable({6, 0, 10}));
}

TEST_F(NavMeshFixture, TheDestinationInsideABuildingBecomesTheNearestReachablePoint) {
    SceneObject* house = Building({10, 0, 10}, 4);
    NavAgent* slime = Agent({2, 0, 10});
    engine.RunFrame(1.0 / 60);
    // West of the middle: the west wall is the nearest.
    slime->SetDestination({9, 0, 10});
    for (int frame = 0; frame < 60 * 10; ++frame) engine.RunFrame(1.0 / 60);
    const vec3 p = slime->GetTransform().Position();
    EXPECT_FALSE(Inside(house, p));
    // It stands at the house's west side, about its radius off the wall.
    EXPECT_NEAR(p.x, 8 - 0.35f, 0.35f);
    EXPECT_NEAR(p.z, 10, 0.5f);
}

TEST_F(NavMeshFixture, ObstaclesFollowTheirBuildingsWhenPlacedMovedAndRemoved) {
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(planner->IsWalkable({10, 0, 10}));
    SceneObject* house = Building({10, 0, 10}, 4);
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(planner->IsWalkable({10, 0, 10}));
    house->GetTransform().SetPosition({20, 0, 20});
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(planner->IsWalkable({10, 0, 10}));
    EXPECT_FALSE(planner->IsWalkable({20, 0, 20}));
    house->GetComponent<NavObstacle>()->SetCarving(false);
    EXPECT_TRUE(planner->IsWalkable({20, 0, 20}));
    house->GetComponent<NavObstacle>()->SetCarving(true);
    engine.GetScene().Destroy(house);
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(planner->IsWalkable({20, 0, 20}));
    // Many changes in one frame cost one rebuild when the mesh is next asked.
    const int before = planner->Rebuilds();
    for (int i = 0; i < 6; ++i) Building({2.0f + 4.0f * float(i), 0, 30}, 2);
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(planner->IsWalkable({2, 0, 30}));
    EXPECT_EQ(planner->Rebuilds(), before + 1);
}

TEST_F(NavMeshFixture, AgentsOfOneCrowdKeepApartAndASwitchedOffOneStandsAside) {
    NavAgent* a = Agent({0, 0, 10});
    NavAgent* b = Agent({20, 0, 10});
    engine.RunFrame(1.0 / 60);
    a->SetDestination({20, 0, 10});
    b->SetDestination({0, 0, 10.3f});
    float closest = 100;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        engine.RunFrame(1.0 / 60);
        closest = std::min(closest, glm::length(a->GetTransform().Position() - b->GetTransform().Position()));
    }
    EXPECT_GT(closest, 0.5f);
    EXPECT_LT(glm::length(a->GetTransform().Position() - vec3(20, 0, 10)), 1.0f);

    const vec3 held = b->GetTransform().Position();
    b->SetEnabled(false);
    a->SetDestination({-5, 0, 10});
    for (int frame = 0; frame < 60 * 15; ++frame) engine.RunFrame(1.0 / 60);
    EXPECT_EQ(b->GetTransform().Position(), held);
    EXPECT_LT(a->GetTransform().Position().x, -4);
}

// A crowd past the first size steers with the cheaper avoidance, and its destinations, given all
// in one frame, go to the crowd a step's share at a time: every agent still sets off, in order, and
// one stopped or gone before its turn stays so.
TEST_F(NavMeshFixture, ALargeCrowdGivenItsWayAtOnceSetsOffOverAFewStepsAndSteersMoreCheaply) {
    const int count = 120;
    std::vector<NavAgent*> crowd;
    for (int i = 0; i < count; ++i) crowd.push_back(Agent({2.0f + float(i % 12) * 1.5f, 0, 2.0f + float(i / 12) * 1.5f}));
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(planner->Avoidance(), NavMeshPlanner::AvoidanceFor(count));
    EXPECT_GT(planner->Avoidance(), 0);
    std::vector<vec3> start;
    for (NavAgent* a : crowd) start.push_back(a->GetTransform().Position());
    for (NavAgent* a : crowd) a->SetDestination(a->GetTransform().Position() + vec3(0, 0, 20));
    crowd[count - 2]->isStopped = true;  // waiting its turn when stopped
    engine::Destroy(crowd[count - 1]->GetObject());
    auto moved = [&](int i) { return glm::length(crowd[size_t(i)]->GetTransform().Position() - start[size_t(i)]) > 0.05f; };
    std::vector<int> setOff(count, -1);
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrame(1.0 / 60);
        for (int i = 0; i < count - 1; ++i)
            if (setOff[size_t(i)] < 0 && moved(i)) setOff[size_t(i)] = frame;
    }
    for (int i = 0; i < count - 2; ++i) EXPECT_GE(setOff[size_t(i)], 0) << "agent " << i;
    EXPECT_LT(setOff[size_t(count - 2)], 0);
    // The first share set off no later than the last of the rest.
    EXPECT_LE(setOff[0], setOff[size_t(count - 3)]);
    EXPECT_EQ(NavMeshPlanner::AvoidanceFor(1), 0);
    EXPECT_EQ(NavMeshPlanner::AvoidanceFor(48), 0);
    EXPECT_EQ(NavMeshPlanner::AvoidanceFor(49), 1);
    EXPECT_EQ(NavMeshPlanner::AvoidanceFor(500), 2);
}

TEST_F(NavMeshFixture, APlannedWayGoesRoundObstacles) {
    SceneObject* wall = Building({10, 0, 10}, 6);
    engine.RunFrame(1.0 / 60);
    const std::vector<vec3> way = planner->Plan({4, 0, 10}, {16, 0, 10});
    ASSERT_GE(way.size(), 2u);
    EXPECT_NEAR(way.back().x, 16, 1e-3);
    for (const vec3& p : way) EXPECT_FALSE(Inside(wall, p));
}

}  // namespace

namespace {

// A mesh made on a worker once the obstacles have settled is the very mesh the planner would make in place,
// and one made for obstacles that changed meanwhile is never used.
TEST(NavMeshPlannerBackground, TheMeshMadeOnAWorkerIsTheMeshMadeInPlace) {
    NavMeshPlanner::Settings settings;
    NavMeshPlanner inPlace(settings), prepared(settings), overtaken(settings);
    for (NavMeshPlanner* p : {&inPlace, &prepared, &overtaken})
        for (int i = 0; i < 8; ++i) p->AddObstacle({{4.0f + 3.5f * float(i % 4), 0.5f, 6.0f + 7.0f * float(i / 4)}, {1, 0.5f, 1.2f}});
    for (int frame = 0; frame < 10; ++frame) {
        prepared.OnFrameEnd();
        overtaken.OnFrameEnd();
    }
    // Changed while its worker is busy: that mesh is dropped and the new obstacle counts.
    const engine::Bounds late{{20, 0.5f, 20}, {2, 0.5f, 2}};
    overtaken.AddObstacle(late);
    inPlace.AddObstacle(late);
    prepared.AddObstacle(late);
    // The first worker may still be busy; the pauses give the second time to finish, so its mesh
    // goes in between frames, and it counts as a rebuild only once something asks for it.
    for (int frame = 0; frame < 20; ++frame) {
        prepared.OnFrameEnd();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(prepared.Rebuilds(), 0);
    const std::pair<vec3, vec3> trips[] = {{{0, 0, 0}, {30, 0, 30}}, {{2, 0, 9}, {22, 0, 9}}, {{19, 0, 14}, {21, 0, 26}}};
    for (const auto& [from, to] : trips) {
        const auto expected = inPlace.Plan(from, to);
        EXPECT_EQ(prepared.Plan(from, to), expected);
        EXPECT_EQ(overtaken.Plan(from, to), expected);
    }
    EXPECT_FALSE(overtaken.IsWalkable({20, 0, 20}));
    EXPECT_EQ(prepared.Rebuilds(), inPlace.Rebuilds());
}

}  // namespace
