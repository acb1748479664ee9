#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "engine/notifications/LocalNotificationService.h"
#include "game/core/ProducibleItemType.h"

namespace oatvale {

// The game's local notifications while the player is away: one "produce ready" notification per
// saved production and the warnings of the next battle, all cancelled on return. Main thread only.
class NotificationManager {
public:
    // Schedules a notification for when the producible's item would be finished, counted as one
    // full production time (reduced by its improvements) from now. Called by a production
    // component while it is saved on pause; it reads ProducibleType and TimeToProduce.
    template <class Producible>
    static void RequestNotificationForProducibleReady(Producible& producibleBase) {
        RequestNotificationForProducibleReady(ProducibleTypeOf(producibleBase),
                                              static_cast<float>(TimeToProduceOf(producibleBase)));
    }
    // The same from the producible's values: its item kind (nothing is scheduled without one) and
    // its reduced production time in seconds.
    static void RequestNotificationForProducibleReady(std::optional<ProducibleItemType> producibleType,
                                                      float timeToProduce);

    // The battle's warnings for a player away: "Slimes are coming!" ten minutes before the battle
    // (when it is further off than that) and again as it starts, `timeTillBattle` seconds from now.
    // Asked for by the save on pause, like the produce-ready ones, and cleared with them on return.
    static void RequestBattleWarnings(float timeTillBattle);
    static constexpr double kBattleWarningLeadSeconds = 600;

    // Removes every notification of the game, pending or already shown.
    static void CancelAllNotifications();

    // Between these two, requests are held back and then sent together, those of the same item
    // due within a minute of each other as one ("Corn x5"), so a farm of ripe beds does not flood
    // the phone. The save on pause opens a batch around its productions.
    static void BeginBatch();
    static void SendBatch();
    static constexpr double kMergeWindowSeconds = 60;

    // What the notification service holds for the game now, oldest first.
    static std::vector<engine::ScheduledNotification> ScheduledNotifications();

    static constexpr const char* kChannelId = "OatvaleChannel";

private:
    // Registers the channel before the first operation on each notification service.
    static engine::LocalNotificationService& Service();

    template <class P>
    static std::optional<ProducibleItemType> ProducibleTypeOf(P& p) {
        if constexpr (requires { p.ProducibleType(); })
            return p.ProducibleType();
        else
            return p.ProducibleType;
    }
    template <class P>
    static auto TimeToProduceOf(P& p) {
        if constexpr (requires { p.TimeToProduce(); })
            return p.TimeToProduce();
        else
            return p.TimeToProduce;
    }

    struct Request {
        ProducibleItemType type;
        engine::DateTime fireTime;
    };
    static engine::LocalNotification Notification(ProducibleItemType type, int count, const engine::DateTime& fireTime);

    static inline std::string mainChannelID;
    static inline bool batchOpen = false;
    static inline std::vector<Request> batch;
    static inline uint64_t channelRegisteredWith = 0;  // serial of the service
};

}  // namespace oatvale
