// The save a battle's end writes, through the real game manager: written before the countdown
// restarts, so it holds the countdown that started the battle.
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/MainThreadQueue.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/Log.h"
#include "engine/NavAgent.h"
#include "engine/SceneObject.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/combat/CombatManager.h"
#include "game/combat/SlimeController.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/CombatTemplates.h"
#include "game/session/GameManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/ui/UIManager.h"
#include "tests/game/save/SaveFixture.h"

namespace {

// With the house advertisements, as the game starts them: the game manager brings them up.
class BattleSaveTest : public oatvale::testing::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        oatvale::HouseAdvertising::Options options;
        options.clock = [] { return 0.0; };
        engine::AdvertisingService::Install(std::make_unique<oatvale::HouseAdvertising>(options));
    }
    void TearDown() override {
        engine::AdvertisingService::Install(nullptr);
        oatvale::InterstitialAdController::Reset();
        oatvale::RewardedAdController::Reset();
        engine::MainThreadQueue::Drain();
        SaveFolderTest::TearDown();
    }

    // The managers a battle and its save need, and the farm started (no save yet: a fresh one).
    void StartFarm() {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::NavPathPlanner::Use(nullptr);
        engine::LayerMask::Define(8, "Draggable");
        oatvale::BuildingTemplates::Register();
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject* managers = scene.CreateObject("Managers");
        managers->AddComponent<oatvale::ProducibleItemsManager>();
        managers->AddComponent<oatvale::PlayerManager>();
        inventory = managers->AddComponent<oatvale::InventoryManager>();
        oatvale::BuildingTemplates::AssignTo(*managers->AddComponent<oatvale::ItemsToDropManager>());
        managers->AddComponent<oatvale::UIManager>();
        combat = managers->AddComponent<oatvale::CombatManager>();
        combat->homeless = &oatvale::CombatTemplates::Slime();
        auto* grid = scene.CreateObject("GridManager")->AddComponent<oatvale::GridManager>();
        grid->width = 30;
        grid->height = 30;
        gameManager = scene.CreateObject("GameManager")->AddComponent<oatvale::GameManager>();
        gameManager->mainHouseSpawnPosition = {15, 0, 15};
        engine.RunFrame(1.0 / 60);
        ASSERT_TRUE(gameManager->GameDataLoaded()) << (engine::Log::Errors().empty() ? "" : engine::Log::Errors().back());
    }
    // A countdown that ran out two and a half seconds ago; the wave dies to the last slime.
    void WinABattle() {
        combat->LoadTimeTillBattle(-2.5f);
        engine.RunFrame(1.0 / 60);
        ASSERT_TRUE(combat->BattleInProgress());
        std::vector<oatvale::SlimeController*> wave;
        for (const auto& e : combat->SpawnedEnemies()) wave.push_back(e->GetComponent<oatvale::SlimeController>());
        for (auto* slime : wave) slime->OnAttacked(1e6f);
        ASSERT_FALSE(combat->BattleInProgress());
    }

    engine::Engine engine;
    oatvale::InventoryManager* inventory = nullptr;
    oatvale::CombatManager* combat = nullptr;
    oatvale::GameManager* gameManager = nullptr;
};

TEST_F(BattleSaveTest, TheBattleEndSaveHoldsTheCountdownThatStartedTheBattle) {
    StartFarm();
    WinABattle();

    const auto atBattleEnd = oatvale::SerialisationManager::Load("oatvaleSave");
    ASSERT_TRUE(atBattleEnd.has_value());
    EXPECT_LE(atBattleEnd->TimeTillBattle, 0);
    EXPECT_FLOAT_EQ(combat->TimeTillBattle(), oatvale::CombatManager::timeBetweenBattleInSeconds);
    EXPECT_TRUE(engine::Log::Errors().empty()) << engine::Log::Errors().front();
}

// A save that cannot be made must not leave the countdown at zero, or the next frame would start
// the next battle at once.
TEST_F(BattleSaveTest, ABattleEndSaveThatFailsIsLoggedAndTheCountdownStillRestarts) {
    StartFarm();
    // Without its inventory the game cannot put the save together.
    engine.GetScene().Destroy(inventory);
    engine.RunFrame(1.0 / 60);
    WinABattle();

    EXPECT_FLOAT_EQ(combat->TimeTillBattle(), oatvale::CombatManager::timeBetweenBattleInSeconds);
    ASSERT_FALSE(engine::Log::Errors().empty());
    EXPECT_NE(engine::Log::Errors().back().find("InventoryManager"), std::string::npos) << engine::Log::Errors().back();
    engine.RunFrame(1.0 / 60);
    EXPECT_FALSE(combat->BattleInProgress());
    EXPECT_FALSE(oatvale::SerialisationManager::Load("oatvaleSave").has_value());
}

}  // namespace
