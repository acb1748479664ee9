#pragma once
#include <memory>

#include "engine/ads/AdHandler.h"
#include "engine/ads/RewardedAd.h"
#include "game/services/ads/IRewardedRequestOutcome.h"

namespace oatvale {

// The rewarded advertisement the player may watch instead of paying for an improvement. It cycles
// loading -> loaded -> shown -> closed, and a closed one is replaced by a new one that starts
// loading at once. All notifications reach the receivers on the main thread.
class RewardedAdController {
public:
    // Creates a rewarded advertisement for the build's unit, gives it the registered "loaded"
    // receiver and starts loading (game manager's first tick, and after each close).
    static void Init();
    static bool IsAdLoaded();
    // The outcome becomes the only receiver of "loaded" notifications, for this advertisement and
    // every later one. An error it raises there is ignored.
    static void SetOnAdLoaded(IRewardedRequestOutcome& rewardedRequestOutcome);
    // Shows the loaded advertisement with the outcome as receiver of its reward, failure and close;
    // false when none is loaded.
    static bool ShowAd(IRewardedRequestOutcome& rewardedRequestOutcome);

    // Advertisements shown since the process started.
    static int ShownCount() { return shownCount; }
    // Forgets the advertisement, the receivers and the count, as a new process would.
    static void Reset();

private:
    using Notification = engine::RewardedAd::Notification;

    static inline std::shared_ptr<engine::RewardedAd> rewardedAd;
    static inline engine::AdHandler prevEarnedRewardEvent;
    static inline engine::AdHandler prevFailedToShowEvent;
    static inline engine::AdHandler prevAdClosedEvent;
    static inline engine::AdHandler prevOnAdLoaded;
    static inline int shownCount = 0;
};

}  // namespace oatvale
