#pragma once
#include "engine/ads/AdRequest.h"

namespace engine {

// One interstitial advertisement of an advertising service: loaded once, shown at most once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded; afterwards the advertisement is used up.
    virtual void Show() = 0;
};

}  // namespace engine
