/*
 * Connects the advertising and notification services to the program's life: Register installs them
 * and hooks their removal to process exit, and Shutdown removes them earlier, on an orderly exit.
 * The two state functions are handed to the state dump and read the current state when called.
 * Installing nullptr is how a service is taken down, and both exit paths do it.
 */
#include "game/services/ServicesSetup.h"

#include <cstdlib>
#include <memory>

#include "engine/StateDump.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/notifications/LocalNotificationService.h"
#include "game/services/Analytics.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"
#include "game/services/notifications/DesktopNotificationService.h"
#include "game/services/notifications/NotificationManager.h"

namespace oatvale {

void ServicesSetup::Register() {
    // A service already in place is kept, so a second call does not replace it.
    if (!engine::AdvertisingService::IsInstalled())
        engine::AdvertisingService::Install(std::make_unique<HouseAdvertising>());
    if (!engine::LocalNotificationService::IsInstalled())
        engine::LocalNotificationService::Install(std::make_unique<DesktopNotificationService>());

    // The services' worker threads stop before static objects they use go away.
    static const bool stopAtExit = [] {
        // Exit handlers run in reverse order with static destructors, so statics built before this
        // registration are still alive here. The enclosing static registers the handler once,
        // however often Register runs.
        std::atexit([] {
            engine::AdvertisingService::Install(nullptr);
            engine::LocalNotificationService::Install(nullptr);
        });
        return true;
    }();
    (void)stopAtExit;

    engine::StateDump::AddSection("ads", &ServicesSetup::AdsState);
    engine::StateDump::AddSection("notifications", &ServicesSetup::NotificationsState);
}

nlohmann::json ServicesSetup::AdsState() {
    return {{"interstitialLoaded", InterstitialAdController::IsLoaded()},
            {"interstitialShown", InterstitialAdController::ShownCount()},
            {"rewardedLoaded", RewardedAdController::IsAdLoaded()},
            {"rewardedShown", RewardedAdController::ShownCount()}};
}

nlohmann::json ServicesSetup::NotificationsState() {
    // JSON null means no service is installed; an empty array means nothing is scheduled.
    if (!engine::LocalNotificationService::IsInstalled()) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : NotificationManager::ScheduledNotifications())
        list.push_back({{"title", n.Notification.Title},
                        {"text", n.Notification.Text},
                        {"fireTime", n.Notification.FireTime.ToString()}});
    return list;
}

void ServicesSetup::Shutdown() {
    engine::AdvertisingService::Install(nullptr);
    engine::LocalNotificationService::Install(nullptr);
    Analytics::WaitForDependencyCheck();
}

}  // namespace oatvale
