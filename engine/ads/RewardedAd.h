#pragma once
#include "engine/ads/AdHandler.h"
#include "engine/ads/AdRequest.h"

namespace engine {

// One rewarded advertisement of an advertising service. Every notification is raised on the main
// thread (from MainThreadQueue), never from inside one of these calls, and reaches the handlers
// attached at the moment it is raised.
class RewardedAd {
public:
    enum class Notification { Loaded, UserEarnedReward, FailedToShow, Closed };

    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Showing when not loaded, or while another advertisement covers the screen, fails: the
    // FailedToShow notification follows and the advertisement stays as it was.
    virtual void Show() = 0;

    virtual void Attach(Notification notification, AdHandler handler) = 0;
    // Detaching a handler that is not attached does nothing.
    virtual void Detach(Notification notification, const AdHandler& handler) = 0;
};

}  // namespace engine
