#pragma once
#include <string>

#include "engine/DateTime.h"

namespace engine {

// One notification handed to the local-notification service. Anything not set here is the
// service's default (no number, no group, no auto-cancel, no repeat).
struct LocalNotification {
    enum class Style { Default, BigText };

    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    DateTime FireTime;  // local wall-clock time
    Style TextStyle = Style::Default;
};

// A notification the service holds: waiting for its fire time, or already shown to the user.
struct ScheduledNotification {
    int Id = 0;
    std::string ChannelId;
    LocalNotification Notification;
    bool Shown = false;
};

}  // namespace engine
