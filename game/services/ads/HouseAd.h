#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"

namespace oatvale {

class HouseAdvertising;

// One advertisement of the game's own advertising service: an interstitial or a rewarded one. It
// lives on the main thread; the service's worker only times its loading. One-time use: once
// shown it never loads again.
class HouseAd final : public engine::InterstitialAd,
                      public engine::RewardedAd,
                      public std::enable_shared_from_this<HouseAd> {
public:
    enum class Kind { Interstitial, Rewarded };
    enum class State { Created, Loading, Loaded, Showing, Used };

    HouseAd(Kind kind, std::string unitId, HouseAdvertising& service);

    void LoadAd(const engine::AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void Attach(Notification notification, engine::AdHandler handler) override;
    void Detach(Notification notification, const engine::AdHandler& handler) override;

    Kind GetKind() const { return kind_; }
    State GetState() const { return state_; }
    const std::string& UnitId() const { return unitId_; }

    // Called by the service, on the main thread. Every notification is raised from the main-thread
    // queue, never inside the call that caused it, and reaches the handlers attached by then; one
    // that throws is logged and the others still run.
    void FinishLoading(uint64_t loadGeneration);
    void FinishShowing();
    void PostRaise(Notification notification);

private:
    HouseAdvertising* LiveService() const;
    void Raise(Notification notification);

    Kind kind_;
    std::string unitId_;
    HouseAdvertising* service_;
    std::weak_ptr<const void> serviceLife_;
    State state_ = State::Created;
    uint64_t loadGeneration_ = 0;
    std::map<Notification, std::vector<engine::AdHandler>> handlers_;
};

}  // namespace oatvale
