#pragma once
#include <memory>

#include "engine/ads/InterstitialAd.h"

namespace oatvale {

// The interstitial advertisement shown after a battle and at a level-up. One is created and
// loaded per scene load; once shown it is gone until the next Init.
class InterstitialAdController {
public:
    // Creates the interstitial for the build's unit and starts loading it (game manager, first tick).
    static void Init();
    // Shows the interstitial if it is loaded; false (and nothing happens) otherwise.
    static bool ShowAd();

    static bool IsLoaded();
    // Advertisements shown since the process started.
    static int ShownCount() { return shownCount; }
    // Forgets the advertisement and the count, as a new process would.
    static void Reset();

private:
    static inline std::shared_ptr<engine::InterstitialAd> interstitial;
    static inline int shownCount = 0;
};

}  // namespace oatvale
