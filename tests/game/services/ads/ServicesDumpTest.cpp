/*
 * Compares the ads and notifications sections of the state dump with exact JSON, once before
 * anything is used and once after an interstitial was shown and a notification requested. The
 * services are installed before ServicesSetup::Register runs, and the controllers then act through
 * them. Key names and value formats are part of the check, so renaming one breaks this test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/StateDump.h"
#include "engine/WallClock.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/notifications/LocalNotificationService.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/services/ServicesSetup.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/notifications/DesktopNotificationService.h"
#include "game/services/notifications/NotificationManager.h"

using namespace oatvale;

namespace {

TEST(ServicesDumpTest, AdsAndNotificationsSectionsFollowTheHarnessKeys) {
    const auto dir = std::filesystem::temp_directory_path() / ("oatvale-services-dump-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The start time fixes the expected fireTime: 480 seconds after 10:00:00 is 10:08:00.
    engine::WallClock::Start(engine::WallClock::Mode::GameTime, engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0));
    LanguageManager::SetStringCollection(std::make_unique<EnglishStringCollection>());
    HouseAdvertising::Options ads;  // headless: loaded at once
    ads.clock = [] { return 0.0; };
    engine::AdvertisingService::Install(std::make_unique<HouseAdvertising>(ads));
    DesktopNotificationService::Options notifications;
    notifications.storePath = (dir / DesktopNotificationService::kFileName).string();
    engine::LocalNotificationService::Install(std::make_unique<DesktopNotificationService>(notifications));
    // The controllers keep static state, so flags and counts from an earlier test in the same
    // process would show up in the dump.
    InterstitialAdController::Reset();
    RewardedAdController::Reset();

    engine::Engine engine;
    ServicesSetup::Register();  // keeps the services installed above
    auto dump = engine::StateDump::Build(engine.GetScene());
    // Installing a service loads no advert by itself: both flags are false until the controllers'
    // Init.
    EXPECT_EQ(dump["ads"], nlohmann::json::parse(R"({"interstitialLoaded": false, "interstitialShown": 0,
                                                     "rewardedLoaded": false, "rewardedShown": 0})"));
    EXPECT_EQ(dump["notifications"], nlohmann::json::array());

    InterstitialAdController::Init();
    RewardedAdController::Init();
    ASSERT_TRUE(InterstitialAdController::ShowAd());
    NotificationManager::RequestNotificationForProducibleReady(ProducibleItemType::Corn, 480);
    dump = engine::StateDump::Build(engine.GetScene());
    // Showing uses up the loaded interstitial, so its flag is false with a count of 1, while the
    // rewarded advert is loaded and still unshown.
    EXPECT_EQ(dump["ads"], nlohmann::json::parse(R"({"interstitialLoaded": false, "interstitialShown": 1,
                                                     "rewardedLoaded": true, "rewardedShown": 0})"));
    EXPECT_EQ(dump["notifications"], nlohmann::json::parse(R"([{"title": "Time to collect!",
        "text": "Corn is ready. Collect it now to protect from slimes!", "fireTime": "2026-01-01T10:08:00.0000000"}])"));

    engine::AdvertisingService::Install(nullptr);
    engine::LocalNotificationService::Install(nullptr);
    InterstitialAdController::Reset();
    RewardedAdController::Reset();
    // Runs what is still queued for the main thread now, so it does not run during a later test.
    engine::MainThreadQueue::Drain();
    std::filesystem::remove_all(dir);
}

}  // namespace
