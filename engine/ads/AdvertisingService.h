#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/InstalledService.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace engine {

// The advertising platform behind the game's advertisement controllers. One service is installed
// per process (the desktop one by the game's setup, a fake by tests).
class AdvertisingService : public InstalledService<AdvertisingService> {
public:
    static constexpr const char* kInstalledName = "advertising service";

    virtual ~AdvertisingService() = default;

    // onComplete runs on the main thread once the service is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
    // An advertisement covers the screen; the game gets no touches meanwhile.
    virtual bool IsShowingFullScreen() const = 0;
};

}  // namespace engine
