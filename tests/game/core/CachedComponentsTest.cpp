/*
 * Checks how a component finds its managers: searched for on first use, kept while alive, and
 * searched for again once gone. Asker exposes the inherited getters, and the tests change the
 * scene around it and compare the pointers returned. The error log serves as a second witness,
 * since a search that finds several managers or none writes a line, so the number of lines shows
 * how many searches ran.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/combat/CombatManager.h"
#include "game/core/FarmBehaviour.h"
#include "game/economy/PlayerManager.h"

using namespace oatvale;

namespace {

// A component that reaches managers the way every game component does.
class Asker : public FarmBehaviour {
public:
    PlayerManager& Player() { return GetPlayerManager(); }
    CombatManager& Combat() { return GetCombatManager(); }
};

// Each test gets its own engine and Asker, so no cached pointer carries over. The log is shared
// through static calls and has to be cleared.
class CachedComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        asker = engine.GetScene().CreateObject("Asker")->AddComponent<Asker>();
    }
    engine::Engine engine;
    Asker* asker = nullptr;
};

TEST_F(CachedComponentsTest, LooksUpOnceAndAgainOnlyAfterTheManagerIsGone) {
    auto* first = engine.GetScene().CreateObject("Player")->AddComponent<PlayerManager>();
    EXPECT_EQ(&asker->Player(), first);
    // A second one appearing later is not seen: the cached one is still alive.
    engine.GetScene().CreateObject("Other")->AddComponent<PlayerManager>();
    EXPECT_EQ(&asker->Player(), first);
    // A fresh search would have found two managers and logged the count, so an empty log proves
    // that the cache answered.
    EXPECT_TRUE(engine::Log::Errors().empty());
    engine.GetScene().Destroy(first->GetObject());
    // A frame runs after Destroy so that the removal has taken effect before the scene is
    // searched.
    engine.RunFrame(0.01f);
    auto* second = engine.GetScene().FindComponentOfType<PlayerManager>();
    EXPECT_EQ(&asker->Player(), second);
}

TEST_F(CachedComponentsTest, TwoInstancesLogTheCountAndUseTheFirst) {
    auto* first = engine.GetScene().CreateObject("A")->AddComponent<PlayerManager>();
    engine.GetScene().CreateObject("B")->AddComponent<PlayerManager>();
    EXPECT_EQ(&asker->Player(), first);
    EXPECT_EQ(&asker->Player(), first);
    // Two calls but one error: the first match is cached even though the search complained.
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_EQ(engine::Log::Errors().front(), "2 objects of type PlayerManager found");
}

TEST_F(CachedComponentsTest, NoneLogsAndFailsEveryTime) {
    EXPECT_THROW(asker->Combat(), std::exception);
    EXPECT_THROW(asker->Combat(), std::exception);
    // A failed search is not cached, so each call searches, logs and throws again.
    ASSERT_EQ(engine::Log::Errors().size(), 2u);
    EXPECT_EQ(engine::Log::Errors().front(), "No object of type CombatManager found");
}

}  // namespace
