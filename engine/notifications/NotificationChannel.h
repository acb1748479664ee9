#pragma once
#include <string>
#include <vector>

namespace engine {

// A channel of the local-notification service: how the notifications sent on it are presented.
struct NotificationChannel {
    enum class Importance { Low, Default, High };
    enum class LockScreenVisibility { Secret, Private, Public };

    std::string Id;
    std::string Name;
    std::string Description;
    Importance ChannelImportance = Importance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<long> VibrationPattern;  // milliseconds
    LockScreenVisibility Visibility = LockScreenVisibility::Private;
};

}  // namespace engine
