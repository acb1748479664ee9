/*
 * Builds the texts and fire times of the game's notifications and hands them to the current
 * notification service. Production requests go out one by one, or are collected between BeginBatch
 * and SendBatch and merged per item, while battle warnings are sent directly. Service() is the
 * common way to the service and registers the channel when needed. The batch and channel state is
 * static and has no lock.
 */
#include "game/services/notifications/NotificationManager.h"

#include <algorithm>

#include "engine/WallClock.h"
#include "game/services/LanguageManager.h"

namespace oatvale {

// Compares serials rather than keeping a flag, so a replaced service gets the channel registered
// again before its first use. This is also where mainChannelID is filled in, so it must run before
// that id is used.
engine::LocalNotificationService& NotificationManager::Service() {
    engine::LocalNotificationService& service = engine::LocalNotificationService::Current();
    if (channelRegisteredWith != service.Serial()) {
        mainChannelID = kChannelId;
        engine::NotificationChannel channel;
        channel.Id = mainChannelID;
        channel.Name = "Oatvale Channel";
        channel.Description = "Generic notifications";
        channel.ChannelImportance = engine::NotificationChannel::Importance::High;
        channel.CanBypassDnd = false;
        channel.CanShowBadge = false;
        channel.EnableLights = true;
        channel.EnableVibration = true;
        channel.VibrationPattern = {200};
        channel.Visibility = engine::NotificationChannel::LockScreenVisibility::Public;
        service.RegisterChannel(channel);
        channelRegisteredWith = service.Serial();
    }
    return service;
}

engine::LocalNotification NotificationManager::Notification(ProducibleItemType type, int count,
                                                             const engine::DateTime& fireTime) {
    const IStringCollection& texts = LanguageManager::StringCollection();
    engine::LocalNotification notification;
    notification.Title = texts.TimeToCollect();
    // Words joined by one space, whether or not the localised name and the sentence bring their own.
    std::string name = LanguageManager::GetProducibleName(ToString(type));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (count > 1) name += " x" + std::to_string(count);
    const std::string rest = texts.IsReadyCollectIt();
    // A name "Corn " with count 5 and the sentence "is ready" gives "Corn x5 is ready": trailing
    // spaces were stripped, and a space is added only when the sentence does not start with one.
    // An empty sentence adds nothing.
    notification.Text = name + (rest.empty() || rest.front() == ' ' ? "" : " ") + rest;
    notification.SmallIcon = "app_icons";
    notification.LargeIcon = "app_iconl";
    notification.TextStyle = engine::LocalNotification::Style::BigText;
    notification.FireTime = fireTime;
    return notification;
}

void NotificationManager::RequestNotificationForProducibleReady(std::optional<ProducibleItemType> producibleType,
                                                                float timeToProduce) {
    // A producible that never got an item kind has nothing to announce.
    if (!producibleType) return;
    // The time already spent producing is deliberately not subtracted.
    const engine::DateTime fireTime = engine::WallClock::Now().AddSeconds(static_cast<double>(timeToProduce));
    // The request keeps the absolute fire time computed above, so the wait until SendBatch does
    // not shift it.
    if (batchOpen) {
        batch.push_back({*producibleType, fireTime});
        return;
    }
    engine::LocalNotificationService& service = Service();
    service.SendNotification(Notification(*producibleType, 1, fireTime), mainChannelID);
}

// The negated comparison also turns away NaN, which "timeTillBattle <= 0" would let through.
void NotificationManager::RequestBattleWarnings(float timeTillBattle) {
    // A battle already due or running warns no one who is not there.
    if (!(timeTillBattle > 0)) return;
    const IStringCollection& texts = LanguageManager::StringCollection();
    // Read once, so the two warnings lie exactly the lead time apart.
    const engine::DateTime now = engine::WallClock::Now();
    auto warning = [&](double inSeconds, const std::string& text) {
        engine::LocalNotification notification;
        notification.Title = texts.SlimesAreComing();
        notification.Text = text;
        notification.SmallIcon = "app_icons";
        notification.LargeIcon = "app_iconl";
        notification.TextStyle = engine::LocalNotification::Style::BigText;
        notification.FireTime = now.AddSeconds(inSeconds);
        return notification;
    };
    std::vector<engine::LocalNotification> warnings;
    const double start = static_cast<double>(timeTillBattle);
    // With 900 seconds left the warnings fire after 300 and 900 seconds. At exactly 600 or less
    // only the starting one is sent, as the early one would have no time left before it.
    if (start > kBattleWarningLeadSeconds) warnings.push_back(warning(start - kBattleWarningLeadSeconds, texts.BattleInTenMinutes()));
    warnings.push_back(warning(start, texts.BattleHasBegun()));
    // Goes straight to the service even while a batch is open; only production requests are held
    // back.
    Service().SendNotifications(warnings, mainChannelID);
}

// Requests left over from a batch that was not sent are dropped here.
void NotificationManager::BeginBatch() {
    batch.clear();
    batchOpen = true;
}

// Sorts by item and time, merges neighbours into groups, then sorts the groups by time. The batch
// is closed first, so later requests are sent directly even when this one was empty.
void NotificationManager::SendBatch() {
    batchOpen = false;
    std::vector<Request> requests = std::move(batch);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    batch.clear();
    if (requests.empty()) return;
    // Per item, earliest first; a group runs from its first fire time for one window, and fires
    // with its first member.
    std::stable_sort(requests.begin(), requests.end(), [](const Request& a, const Request& b) {
        if (a.type != b.type) return a.type < b.type;
        return a.fireTime.Ticks() < b.fireTime.Ticks();
    });
    struct Group {
        ProducibleItemType type;
        engine::DateTime fireTime;
        int count;
    };
    std::vector<Group> groups;
    for (const Request& r : requests) {
        // The window is measured from the group's first member, not its latest. Corn due at 0, 40
        // and 70 seconds gives one group of two at 0 and a new one at 70, and a gap of exactly 60
        // also starts a new group. Comparing with the last group alone is enough because of the
        // sort.
        if (!groups.empty() && groups.back().type == r.type &&
            r.fireTime.SecondsSince(groups.back().fireTime) < kMergeWindowSeconds) {
            ++groups.back().count;
            continue;
        }
        groups.push_back({r.type, r.fireTime, 1});
    }
    // The groups are still ordered by item here; this puts them in firing order across items
    // before they are sent. Equal times keep their item order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.fireTime.Ticks() < b.fireTime.Ticks(); });
    std::vector<engine::LocalNotification> notifications;
    for (const Group& g : groups) notifications.push_back(Notification(g.type, g.count, g.fireTime));
    Service().SendNotifications(notifications, mainChannelID);
}

// Reaches only what the service holds; requests waiting in an open batch stay there.
void NotificationManager::CancelAllNotifications() { Service().CancelAllNotifications(); }

std::vector<engine::ScheduledNotification> NotificationManager::ScheduledNotifications() {
    return Service().Notifications();
}

}  // namespace oatvale
