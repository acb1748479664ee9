#pragma once
#include <nlohmann/json.hpp>

namespace oatvale {

// Brings up the advertising and local-notification services of the desktop (unless something,
// such as a test, installed its own) and registers their state dump sections.
class ServicesSetup {
public:
    static void Register();
    // Stops the services' worker threads (advertising, desktop notifications, the analytics check)
    // before the app exits, so none of them outlives what it posts to.
    static void Shutdown();

    // The "ads" and "notifications" sections of the state dump.
    static nlohmann::json AdsState();
    static nlohmann::json NotificationsState();
};

}  // namespace oatvale
