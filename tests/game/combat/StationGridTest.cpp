#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/combat/AttackableStation.h"
#include "game/combat/StationGrid.h"

using engine::vec3;
using oatvale::Attackable;

namespace {

// The full pass the grid stands in for: nearest living by horizontal distance, first listed wins.
Attackable* FullPass(const std::vector<engine::Ref<Attackable>>& stations, const vec3& reference) {
    Attackable* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& station : stations) {
        Attackable* a = station.Get();
        if (!a || a->IsDead()) continue;
        vec3 p = a->GetTransform().Position();
        p.y = reference.y;
        const float distance = glm::length(p - reference);
        if (!nearest || distance < nearestDistance) {
            nearest = a;
            nearestDistance = distance;
        }
    }
    return nearest;
}

class StationGridFixture : public ::testing::Test {
protected:
    Attackable* Station(const vec3& at) {
        engine::SceneObject* o = engine.GetScene().CreateObject("Building");
        o->GetTransform().SetPosition(at);
        auto* a = o->AddComponent<oatvale::AttackableStation>();
        stations.emplace_back(a);
        return a;
    }
    // A farm's rows of buildings, a pair standing on one place, one far off, one on negative
    // ground, and some fallen.
    void Farm() {
        for (int i = 0; i < 60; ++i) Station({float(i % 10) * 3.0f + 1.5f, 0, float(i / 10) * 4.0f + 2});
        Station({7.5f, 0, 10});  // the same place as the one listed 22nd: the earlier wins
        Station({-20, 0, -33.3f});
        Station({140, 2, 90});
        for (int i : {0, 11, 12, 13, 44}) stations[size_t(i)]->RestoreHealth(0);
        engine.RunFrame(1.0 / 60);  // started: full health recorded
        for (int i : {0, 11, 12, 13, 44}) stations[size_t(i)]->RestoreHealth(0);
    }

    engine::Engine engine;
    std::vector<engine::Ref<Attackable>> stations;
    oatvale::StationGrid grid;
};

TEST_F(StationGridFixture, FindsWhatTheFullPassFinds) {
    Farm();
    ASSERT_TRUE(stations[0]->IsDead());
    const vec3 references[] = {
        {1.5f, 0, 2},       // on a fallen one: its neighbours
        {4.5f, 0, 6},       // among fallen ones
        {7.5f, 1, 10},      // on the pair
        {6, 0, 10},         // between the pair and its row neighbour
        {3, 0, 4},          // equally far from four
        {15, 0, 12},        // in the middle
        {-60, 0, 12},       // off the grid to the left
        {14, 0, -45},       // below it
        {-19, 5, -30},      // by the one on negative ground
        {139, 0, 91},       // by the far one
        {500, 0, 500},      // far outside everything
        {70, 0, 50},        // in the empty cells between the farm and the far one
    };
    for (const vec3& r : references) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << "," << r.z);
        EXPECT_EQ(grid.Nearest(stations, r), FullPass(stations, r));
    }
    EXPECT_EQ(grid.Builds(), 1);
}

// A wave comes in from a ring round the farm, outside every cell, and looks from there.
TEST_F(StationGridFixture, FromAllRoundOutsideFindsWhatTheFullPassFinds) {
    Farm();
    for (float radius : {25.0f, 40.0f, 90.0f, 300.0f})
        for (int i = 0; i < 48; ++i) {
            const float a = float(i) * 6.2831853f / 48;
            const vec3 r{15 + radius * std::cos(a), 0, 12 + radius * std::sin(a)};
            SCOPED_TRACE(testing::Message() << r.x << "," << r.z);
            EXPECT_EQ(grid.Nearest(stations, r), FullPass(stations, r));
        }
    // Just over each edge of the cells, beside a row's end.
    for (const vec3& r : {vec3{-20.5f, 0, 2}, vec3{140.5f, 0, 22}, vec3{15, 0, -34}, vec3{15, 0, 91}}) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.z);
        EXPECT_EQ(grid.Nearest(stations, r), FullPass(stations, r));
    }
}

TEST_F(StationGridFixture, FallenAndGoneStationsAreSkippedAndNoneLeftIsNone) {
    Farm();
    const vec3 r{7.5f, 0, 10};
    Attackable* first = grid.Nearest(stations, r);
    ASSERT_EQ(first, stations[22].Get());
    first->RestoreHealth(0);  // falls between two searches of one frame
    EXPECT_EQ(grid.Nearest(stations, r), stations[60].Get());
    engine::Destroy(stations[60]->GetObject());
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(grid.Nearest(stations, r), FullPass(stations, r));
    for (auto& s : stations)
        if (s) s->RestoreHealth(0);
    EXPECT_EQ(grid.Nearest(stations, r), nullptr);
    EXPECT_EQ(grid.Nearest({}, r), nullptr);
}

}  // namespace
