#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/InstalledService.h"
#include "engine/notifications/LocalNotification.h"
#include "engine/notifications/NotificationChannel.h"

namespace engine {

// The device's local-notification service. Notifications outlive the process: the service keeps
// them until they are cancelled. Main thread only.
class LocalNotificationService : public InstalledService<LocalNotificationService> {
public:
    static constexpr const char* kInstalledName = "local-notification service";

    LocalNotificationService() : serial_(++lastSerial_) {}
    virtual ~LocalNotificationService() = default;
    // Distinct for every service created in the process, so a user can tell a replaced one apart.
    uint64_t Serial() const { return serial_; }

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules the notification for its fire time; answers its id.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    // Several at once; a service that stores them may write its store once.
    virtual void SendNotifications(const std::vector<LocalNotification>& notifications, const std::string& channelId) {
        for (const LocalNotification& n : notifications) SendNotification(n, channelId);
    }
    // Removes every notification, pending or already shown.
    virtual void CancelAllNotifications() = 0;
    // What the service holds now, in the order it was sent.
    virtual std::vector<ScheduledNotification> Notifications() = 0;

    static inline uint64_t lastSerial_ = 0;
    uint64_t serial_;
};

}  // namespace engine
