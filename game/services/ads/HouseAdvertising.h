#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Input.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/render/DrawList2D.h"

namespace oatvale {

class HouseAd;

// The game's own advertising service on the desktop: "house" advertisements for the game itself,
// shown as a full-screen overlay over the interface that takes every touch while it is up.
//
// In a window, advertisements load after a short delay timed on a worker thread, an interstitial
// can be closed (its Close button) after a few seconds, and a rewarded one grants its reward after
// its seconds of watching and then closes. Headless runs have nobody to tap and no real time:
// advertisements load at once, and a shown one completes after its seconds of game time (the
// interstitial closes by itself). Every notification reaches the game on the main thread.
class HouseAdvertising final : public engine::AdvertisingService {
public:
    struct Options {
        bool loadOnWorker = false;          // false: loaded at once
        double loadDelaySeconds = 1.5;
        double interstitialSeconds = 2;     // until it may be closed (or closes, see below)
        double rewardedSeconds = 5;         // of watching, until the reward
        bool interstitialClosesItself = true;
        std::function<double()> clock;      // seconds, for the time an advertisement is shown
    };
    // The window's options in real-time runs, the headless ones when the wall clock follows game time.
    static Options DefaultOptions();

    explicit HouseAdvertising(Options options = DefaultOptions());
    ~HouseAdvertising() override;

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<engine::RewardedAd> CreateRewarded(const std::string& unitId) override;
    bool IsShowingFullScreen() const override { return showing_ != nullptr; }

    // The overlay: painted as an overlay layer and fed the frame's touches through the touch
    // capture while this service is alive; public for tests.
    void DrawOverlay(engine::DrawList2D& out) const;
    // True when the touches belong to the overlay (the game must not see them).
    bool CaptureTouches(const std::vector<engine::Touch>& touches);
    // Where the Close button of a closable interstitial is; none otherwise.
    std::optional<engine::Rect> CloseButtonRect() const;

    // Used by HouseAd, on the main thread.
    std::weak_ptr<const void> LifeToken() const { return life_; }
    void ScheduleLoad(const std::shared_ptr<HouseAd>& ad, uint64_t loadGeneration);
    void BeginShowing(std::shared_ptr<HouseAd> ad);

private:
    struct LoadJob {
        std::chrono::steady_clock::time_point due;
        std::function<void()> work;
    };

    static float InterfaceScale();
    double ShownSeconds() const;
    bool Closable() const;
    void PostTick();
    void Tick();
    void Close();
    void WorkerLoop();

    Options options_;
    std::shared_ptr<const void> life_;
    std::shared_ptr<HouseAd> showing_;
    double shownAt_ = 0;
    bool tickPosted_ = false;
    bool swallowUntilLift_ = false;
    int overlayLayer_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<LoadJob> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace oatvale
