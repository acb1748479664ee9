#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/notifications/LocalNotificationService.h"
#include "game/services/notifications/NotificationStore.h"

namespace oatvale {

// The local-notification service on the desktop. Notifications are kept in "notifications.json"
// in the private data folder until cancelled. In a window, a presenter thread shows each one as a
// desktop notification (notify-send) once it is due while the game is in the background, and
// cancelling closes the shown ones too. Headless runs only keep them.
class DesktopNotificationService final : public engine::LocalNotificationService {
public:
    // Runs a helper program without a shell; its output, or none when it failed.
    using Launcher = std::function<std::optional<std::string>(const std::vector<std::string>& argv)>;

    struct Options {
        std::string storePath;       // empty: kFileName in the data folder, found at first use
        bool showOnDesktop = false;  // run the presenter thread
        Launcher launcher;           // default: the installed engine::ProcessLauncher
        std::function<bool()> inBackground;  // thread-safe; default: the engine's pause state
        std::chrono::milliseconds pollInterval{500};
    };
    static constexpr const char* kFileName = "notifications.json";
    // Desktop notifications in real-time (window) runs only.
    static Options DefaultOptions();

    explicit DesktopNotificationService(Options options = DefaultOptions());
    ~DesktopNotificationService() override;

    void RegisterChannel(const engine::NotificationChannel& channel) override;
    int SendNotification(const engine::LocalNotification& notification, const std::string& channelId) override;
    // Stores them all with one write of the store.
    void SendNotifications(const std::vector<engine::LocalNotification>& notifications,
                           const std::string& channelId) override;
    void CancelAllNotifications() override;
    std::vector<engine::ScheduledNotification> Notifications() override;

private:
    using SteadyTime = std::chrono::steady_clock::time_point;

    void EnsureLoaded();  // main thread, lock held
    void Persist();       // main thread, lock held
    int Add(const engine::LocalNotification& notification, const std::string& channelId);  // lock held
    static SteadyTime DueFor(const engine::DateTime& fireTime);
    void PresenterLoop();

    Options options_;
    std::shared_ptr<const void> life_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool loaded_ = false;
    std::optional<NotificationStore> store_;
    NotificationStore::Contents contents_;
    std::map<int, SteadyTime> due_;
    std::map<std::string, engine::NotificationChannel> channels_;
    std::vector<uint32_t> toClose_;
    bool stopping_ = false;
    std::thread presenter_;
};

}  // namespace oatvale
