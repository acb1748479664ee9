#include "game/services/notifications/NotificationManager.h"

#include "engine/WallClock.h"
#include "game/services/LanguageManager.h"

namespace oatvale {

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

void NotificationManager::RequestNotificationForProducibleReady(std::optional<ProducibleItemType> producibleType,
                                                                float timeToProduce) {
    // A producible that never got an item kind has nothing to announce.
    if (!producibleType) return;
    engine::LocalNotificationService& service = Service();
    const IStringCollection& texts = LanguageManager::StringCollection();

    engine::LocalNotification notification;
    notification.Title = texts.TimeToCollect();
    notification.Text = LanguageManager::GetProducibleName(ToString(*producibleType)) + texts.IsReadyCollectIt();
    notification.SmallIcon = "app_icons";
    notification.LargeIcon = "app_iconl";
    notification.TextStyle = engine::LocalNotification::Style::BigText;
    // The time already spent producing is deliberately not subtracted.
    notification.FireTime = engine::WallClock::Now().AddSeconds(static_cast<double>(timeToProduce));
    service.SendNotification(notification, mainChannelID);
}

void NotificationManager::CancelAllNotifications() { Service().CancelAllNotifications(); }

std::vector<engine::ScheduledNotification> NotificationManager::ScheduledNotifications() {
    return Service().Notifications();
}

}  // namespace oatvale
