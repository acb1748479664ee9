#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/notifications/LocalNotification.h"
#include "engine/notifications/NotificationChannel.h"

namespace oatvale {

// The command lines of the desktop notification helpers, built as argument vectors for
// engine::ProcessLauncher: the title and text are data after "--", never options, and no shell sees them.
class NotifySendCommand {
public:
    // notify-send printing the desktop notification's id. The channel, when known, decides the urgency.
    static std::vector<std::string> Show(const engine::LocalNotification& notification,
                                         const engine::NotificationChannel* channel);
    // The id notify-send printed; none unless it is a plain positive number.
    static std::optional<uint32_t> ParseId(const std::string& output);
    // Closes a shown desktop notification through the notification daemon.
    static std::vector<std::string> Close(uint32_t desktopId);
};

}  // namespace oatvale
