/*
 * Checks how a game component finds the managers in its scene and remembers them. An Asker calls
 * the getters it inherits from FarmBehaviour, and the tests add or destroy managers between calls
 * to see whether an answer came from the cache or from a new lookup. The error log is the second
 * witness: a lookup that finds none or several writes a line, while a cached answer writes
 * nothing. The log is shared between tests, so the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/CombatManager.h"
#include "game/core/BattleClock.h"
#include "game/core/BuildingPanels.h"
#include "game/core/FarmBehaviour.h"
#include "game/core/GameSession.h"
#include "game/core/PlacedBuildings.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/ui/UIManager.h"

using namespace oatvale;

namespace {

// A component that reaches managers the way every game component does.
class Asker : public FarmBehaviour {
public:
    // The wrappers only forward, so a test exercises the same getters and cache as a real
    // component.
    PlayerManager& Player() { return GetPlayerManager(); }
    CombatManager& Combat() { return GetCombatManager(); }
    BattleClock& Clock() { return GetBattleClock(); }
    GameSession& Session() { return GetGameManager(); }
    PlacedBuildings& Placed() { return GetPlacedBuildings(); }
    GridManager& Grid() { return GetGridManager(); }
    BuildingPanels& Panels() { return GetBuildingPanels(); }
    // Answers null when there is no interface, where Panels() logs an error and throws.
    BuildingPanels* PanelsIfAny() { return FindBuildingPanels(); }
    UIManager& Ui() { return GetUIManager(); }
};

class CachedComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        asker = engine.GetScene().CreateObject("Asker")->AddComponent<Asker>();
    }
    engine::Engine engine;
    // Owned by the scene inside the engine, so it is valid only as long as the engine member.
    Asker* asker = nullptr;
};

TEST_F(CachedComponentsTest, LooksUpOnceAndAgainOnlyAfterTheManagerIsGone) {
    auto* first = engine.GetScene().CreateObject("Player")->AddComponent<PlayerManager>();
    EXPECT_EQ(&asker->Player(), first);
    // A second one appearing later is not seen: the cached one is still alive.
    engine.GetScene().CreateObject("Other")->AddComponent<PlayerManager>();
    EXPECT_EQ(&asker->Player(), first);
    EXPECT_TRUE(engine::Log::Errors().empty());
    engine.GetScene().Destroy(first->GetObject());
    // The frame lets the destruction take effect before the next lookup.
    engine.RunFrame(0.01f);
    auto* second = engine.GetScene().FindComponentOfType<PlayerManager>();
    // Only the manager on "Other" is left by now, so the new lookup finds a single one.
    EXPECT_EQ(&asker->Player(), second);
}

TEST_F(CachedComponentsTest, TwoInstancesLogTheCountAndUseTheFirst) {
    auto* first = engine.GetScene().CreateObject("A")->AddComponent<PlayerManager>();
    engine.GetScene().CreateObject("B")->AddComponent<PlayerManager>();
    EXPECT_EQ(&asker->Player(), first);
    // The second call is answered from the cache, which is why the count is logged once and not
    // twice.
    EXPECT_EQ(&asker->Player(), first);
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_EQ(engine::Log::Errors().front(), "2 objects of type PlayerManager found");
}

TEST_F(CachedComponentsTest, NoneLogsAndFailsEveryTime) {
    EXPECT_THROW(asker->Combat(), std::exception);
    EXPECT_THROW(asker->Combat(), std::exception);
    // A failed lookup is not remembered: two calls give two errors, and a manager added later can
    // still be found.
    ASSERT_EQ(engine::Log::Errors().size(), 2u);
    EXPECT_EQ(engine::Log::Errors().front(), "No object of type CombatManager found");
}

TEST_F(CachedComponentsTest, AManagerCachedAsItsBaseInCoreIsLoggedUnderItsOwnName) {
    // The getters for core base types must report the concrete manager: asking for the BattleClock
    // names CombatManager, for instance.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"No object of type GameManager found", [this] { asker->Session(); }},
        {"No object of type CombatManager found", [this] { asker->Clock(); }},
        {"No object of type GridManager found", [this] { asker->Placed(); }},
        {"No object of type UIManager found", [this] { asker->Panels(); }},
    };
    for (const auto& [expected, ask] : cases) {
        // Without this the errors of earlier cases would add up and the size check would fail from
        // the second case on.
        engine::Log::Clear();
        EXPECT_THROW(ask(), std::exception) << expected;
        ASSERT_EQ(engine::Log::Errors().size(), 1u);
        EXPECT_EQ(engine::Log::Errors().front(), expected);
    }
}

TEST_F(CachedComponentsTest, TheBaseAndTheManagerGetterShareOneCache) {
    auto* grid = engine.GetScene().CreateObject("Grid")->AddComponent<GridManager>();
    auto* combat = engine.GetScene().CreateObject("Combat")->AddComponent<CombatManager>();
    // The manager pointer converts to its base for the comparison, so this tests that both are the
    // same object.
    EXPECT_EQ(&asker->Placed(), grid);
    EXPECT_EQ(&asker->Clock(), combat);
    // Second ones are not looked at: both getters answer from the cache the first filled.
    engine.GetScene().CreateObject("Grid2")->AddComponent<GridManager>();
    engine.GetScene().CreateObject("Combat2")->AddComponent<CombatManager>();
    EXPECT_EQ(&asker->Grid(), grid);
    EXPECT_EQ(&asker->Combat(), combat);
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(CachedComponentsTest, TheUiManagerIsFoundAsTheBuildingsPanelsWithoutAnErrorWhenAbsent) {
    // A scene without an interface (a fixture) goes without the collect feedback, silently.
    EXPECT_EQ(asker->PanelsIfAny(), nullptr);
    EXPECT_TRUE(engine::Log::Errors().empty());
    auto* ui = engine.GetScene().CreateObject("UI")->AddComponent<UIManager>();
    EXPECT_EQ(asker->PanelsIfAny(), ui);
    // Had Panels() or Ui() searched the scene again, this second manager would have caused a
    // logged error.
    engine.GetScene().CreateObject("UI2")->AddComponent<UIManager>();
    EXPECT_EQ(&asker->Panels(), ui);
    EXPECT_EQ(&asker->Ui(), ui);
    EXPECT_TRUE(engine::Log::Errors().empty());
}

}  // namespace
