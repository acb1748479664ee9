/*
 * Keeps one rewarded advertisement in static state and passes its notifications on to the receiver
 * the game chose. Init creates and loads it, ShowAd attaches the handlers for one showing, and the
 * Closed handler runs Init again, which restarts the cycle. The handlers stay in static fields so
 * that a later call can detach what an earlier one attached.
 */
#include "game/services/ads/RewardedAdController.h"

#include <exception>

#include "engine/Log.h"
#include "engine/ads/AdvertisingService.h"

namespace oatvale {

namespace {

// A handler that calls the receiver only while it still exists.
template <class Call>
engine::AdHandler ForOutcome(IRewardedRequestOutcome& outcome, Call call) {
    // The target is a raw pointer, so the token is tested before it is used. The token is not
    // locked, which relies on receivers being destroyed on the thread that delivers notifications.
    return engine::MakeAdHandler([life = outcome.OutcomeLifeToken(), target = &outcome, call] {
        if (!life.expired()) call(*target);
    });
}

}  // namespace

void RewardedAdController::Init() {
    rewardedAd = engine::AdvertisingService::Current().CreateRewarded(OATVALE_REWARDED_UNIT);
    const engine::AdRequest request = engine::AdRequest::Default();
    // Attached before LoadAd, so a load that finishes at once still reaches the receiver.
    if (prevOnAdLoaded) rewardedAd->Attach(Notification::Loaded, prevOnAdLoaded);
    rewardedAd->LoadAd(request);
}

bool RewardedAdController::IsAdLoaded() { return rewardedAd && rewardedAd->IsLoaded(); }

void RewardedAdController::SetOnAdLoaded(IRewardedRequestOutcome& rewardedRequestOutcome) {
    if (rewardedAd && prevOnAdLoaded) rewardedAd->Detach(Notification::Loaded, prevOnAdLoaded);
    prevOnAdLoaded = ForOutcome(rewardedRequestOutcome, [](IRewardedRequestOutcome& outcome) {
        try {
            outcome.OnAdLoaded();
        } catch (const std::exception& e) {
            engine::Log::Debug(std::string("rewarded advertisement loaded, receiver failed: ") + e.what());
        } catch (...) {
            engine::Log::Debug("rewarded advertisement loaded, receiver failed");
        }
    });
    if (rewardedAd) rewardedAd->Attach(Notification::Loaded, prevOnAdLoaded);
}

bool RewardedAdController::ShowAd(IRewardedRequestOutcome& rewardedRequestOutcome) {
    if (!IsAdLoaded()) return false;
    // Handlers of an earlier ShowAd on this same advertisement would otherwise fire again. After a
    // close, Init has already made a new advertisement, so these may be handlers it never had.
    if (prevEarnedRewardEvent) rewardedAd->Detach(Notification::UserEarnedReward, prevEarnedRewardEvent);
    if (prevFailedToShowEvent) rewardedAd->Detach(Notification::FailedToShow, prevFailedToShowEvent);
    if (prevAdClosedEvent) rewardedAd->Detach(Notification::Closed, prevAdClosedEvent);

    prevEarnedRewardEvent =
        ForOutcome(rewardedRequestOutcome, [](IRewardedRequestOutcome& outcome) { outcome.OnUserEarnedReward(); });
    prevFailedToShowEvent =
        ForOutcome(rewardedRequestOutcome, [](IRewardedRequestOutcome& outcome) { outcome.OnAdFailedToShow(); });
    // The next advertisement starts loading even if the receiver is gone or fails.
    prevAdClosedEvent = engine::MakeAdHandler(
        [life = rewardedRequestOutcome.OutcomeLifeToken(), target = &rewardedRequestOutcome] {
            // Either path runs Init once: on an error it runs before the rethrow, which then skips
            // the call below.
            try {
                if (!life.expired()) target->OnAdClosed();
            } catch (...) {
                Init();
                throw;
            }
            Init();
        });
    rewardedAd->Attach(Notification::UserEarnedReward, prevEarnedRewardEvent);
    rewardedAd->Attach(Notification::FailedToShow, prevFailedToShowEvent);
    rewardedAd->Attach(Notification::Closed, prevAdClosedEvent);

    rewardedAd->Show();
    // Counts the request to show; a FailedToShow notification does not take it back.
    ++shownCount;
    return true;
}

void RewardedAdController::Reset() {
    rewardedAd.reset();
    prevEarnedRewardEvent.reset();
    prevFailedToShowEvent.reset();
    prevAdClosedEvent.reset();
    prevOnAdLoaded.reset();
    shownCount = 0;
}

}  // namespace oatvale
