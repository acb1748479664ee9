#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/session/LevelUpEffects.h"
#include "tests/game/session/RecordingSession.h"

namespace oatvale::testing {

// Keeps every analytics event it is given.
class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    AnalyticsDependencyStatus CheckDependencies() override { return AnalyticsDependencyStatus::Available; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<Event> events;
};

// A player manager whose links to the game and grid managers are test doubles.
class TestPlayerManager : public PlayerManager {
public:
    bool gameDataLoaded = true;
    int buildingsOfKind = 0;

protected:
    bool IsGameDataLoaded() override { return gameDataLoaded; }
    int GetCurrentNumberOfItems(DraggableItemType) override { return buildingsOfKind; }
};

// A scene with the catalogue, the inventory and a player manager, after their first tick, with the
// shipped level-up effects connected as the farm scene does. Everything the player manager sets off
// is written to `effects` in order: "level-up N" (" held" when not celebrated now) as the event
// is raised, then what the shipped listeners do (the interstitial that stands in for the missing
// card is LevelUpEffectsTest's).
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        analytics = std::make_shared<RecordingAnalytics>();
        Analytics::Install(analytics);
        Analytics::GetDefaultInstance();
        engine::SceneObject* managers = engine.GetScene().CreateObject("Managers");
        catalogue = managers->AddComponent<ProducibleItemsManager>();
        inventory = managers->AddComponent<InventoryManager>();
        player = managers->AddComponent<TestPlayerManager>();
        session = managers->AddComponent<RecordingSession>();
        session->effects = &effects;
        player->onLevelUp.AddListener([this](int level, bool celebrateNow) {
            effects.push_back("level-up " + std::to_string(level) + (celebrateNow ? "" : " held"));
        });
        LevelUpEffects::Connect(player->onLevelUp, *session);
        player->updateXPPanel = [this] { effects.push_back("xp-panel"); };
        player->updateCoinsPanel = [this](int coins) { effects.push_back("coins-panel " + std::to_string(coins)); };
        engine.RunFrame(0.02f);
    }
    void TearDown() override { Analytics::Install(nullptr); }

    // An item worth the given coins, traded under the key "Corn".
    static ProducibleItem Corn(int coinsToSell, int coinsToBuy) {
        ProducibleItem item;
        item.ProducibleType = ProducibleItemType::Corn;
        item.CoinsToSell = coinsToSell;
        item.CoinsToBuy = coinsToBuy;
        return item;
    }
    // Loading replaces XP and coins together, so the current XP is copied in to keep it unchanged.
    void SetCoins(int coins) {
        PlayerProgress progress;
        progress.XPAmount = player->XPAmount();
        progress.CoinsAmount = coins;
        player->LoadPlayerProgress(progress);
    }

    engine::Engine engine;
    std::shared_ptr<RecordingAnalytics> analytics;
    ProducibleItemsManager* catalogue = nullptr;
    InventoryManager* inventory = nullptr;
    TestPlayerManager* player = nullptr;
    RecordingSession* session = nullptr;
    std::vector<std::string> effects;
};

}  // namespace oatvale::testing
