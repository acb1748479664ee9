/*
 * Holds one shared interstitial from the current advertising service: Init replaces and loads it,
 * and ShowAd shows and counts it once loaded.
 */
#include "game/services/ads/InterstitialAdController.h"

#include "engine/ads/AdvertisingService.h"

namespace oatvale {

void InterstitialAdController::Init() {
    interstitial = engine::AdvertisingService::Current().CreateInterstitial(OATVALE_INTERSTITIAL_UNIT);
    const engine::AdRequest request = engine::AdRequest::Default();
    interstitial->LoadAd(request);
}

bool InterstitialAdController::ShowAd() {
    // Before Init and after Reset the pointer is null, which IsLoaded reports as not loaded.
    if (!IsLoaded()) return false;
    interstitial->Show();
    ++shownCount;
    return true;
}

bool InterstitialAdController::IsLoaded() { return interstitial && interstitial->IsLoaded(); }

void InterstitialAdController::Reset() {
    interstitial.reset();
    shownCount = 0;
}

}  // namespace oatvale
