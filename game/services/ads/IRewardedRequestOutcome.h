#pragma once
#include <memory>

namespace oatvale {

// Receives what happened to a rewarded advertisement the player asked for (the level panel).
// Handlers hold only a weak token of the receiver, so an outcome destroyed meanwhile (a closed
// panel) is simply no longer notified.
class IRewardedRequestOutcome {
public:
    virtual ~IRewardedRequestOutcome() = default;

    virtual void OnUserEarnedReward() = 0;
    virtual void OnAdFailedToShow() = 0;
    virtual void OnAdClosed() = 0;
    virtual void OnAdLoaded() = 0;

    // Expires when this receiver is destroyed.
    std::weak_ptr<const void> OutcomeLifeToken() const { return outcomeLife_; }

protected:
    IRewardedRequestOutcome() = default;
    IRewardedRequestOutcome(const IRewardedRequestOutcome&) {}  // a copy is another receiver
    IRewardedRequestOutcome& operator=(const IRewardedRequestOutcome&) { return *this; }

private:
    std::shared_ptr<const void> outcomeLife_ = std::make_shared<char>(0);
};

}  // namespace oatvale
