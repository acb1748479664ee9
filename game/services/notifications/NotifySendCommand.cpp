/*
 * Builds the argument vectors that show and close a desktop notification, and reads back the id
 * that links the two. Show makes notify-send print the id, ParseId turns that output into a
 * number, and Close hands the number to the notification daemon. Nothing is run here and no state
 * is kept.
 */
#include "game/services/notifications/NotifySendCommand.h"

#include <cctype>

namespace oatvale {

std::vector<std::string> NotifySendCommand::Show(const engine::LocalNotification& notification,
                                                 const engine::NotificationChannel* channel) {
    // Desktop daemons let critical notifications through do-not-disturb; channels here never may.
    const bool low = channel && channel->ChannelImportance == engine::NotificationChannel::Importance::Low;
    std::vector<std::string> argv = {"notify-send", "--app-name=Oatvale", low ? "--urgency=low" : "--urgency=normal"};
    if (!notification.SmallIcon.empty()) argv.push_back("--icon=" + notification.SmallIcon);
    if (!notification.LargeIcon.empty()) argv.push_back("--hint=string:image-path:" + notification.LargeIcon);
    argv.push_back("--print-id");
    argv.push_back("--");
    argv.push_back(notification.Title);
    argv.push_back(notification.Text);
    return argv;
}

std::optional<uint32_t> NotifySendCommand::ParseId(const std::string& output) {
    size_t begin = 0, end = output.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(output[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(output[end - 1]))) --end;
    // UINT32_MAX has ten digits, so longer text cannot be an id, and ten digits cannot overflow
    // the 64-bit value below.
    if (begin == end || end - begin > 10) return std::nullopt;
    uint64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(output[i]))) return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(output[i] - '0');
    }
    // 4294967296 has ten digits and gets through the loop, but is refused here. Zero is refused
    // too, since NotificationStore uses it to mark a pending entry.
    if (value == 0 || value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::vector<std::string> NotifySendCommand::Close(uint32_t desktopId) {
    // The last argument names its type, as in "uint32 42", because gdbus reads parameters as typed
    // text.
    return {"gdbus",
            "call",
            "--session",
            "--dest=org.freedesktop.Notifications",
            "--object-path=/org/freedesktop/Notifications",
            "--method=org.freedesktop.Notifications.CloseNotification",
            "--timeout=5",
            "uint32 " + std::to_string(desktopId)};
}

}  // namespace oatvale
