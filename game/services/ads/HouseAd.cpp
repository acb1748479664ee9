/*
 * Carries one advertisement through Created, Loading, Loaded, Showing and Used, each step checking
 * the state before it. LoadAd and Show hand the ad to the service, which answers through
 * FinishLoading and FinishShowing; the resulting notifications go through the main-thread queue to
 * the attached handlers.
 */
#include "game/services/ads/HouseAd.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "game/services/ads/HouseAdvertising.h"

namespace oatvale {

HouseAd::HouseAd(Kind kind, std::string unitId, HouseAdvertising& service)
    : kind_(kind), unitId_(std::move(unitId)), service_(&service), serviceLife_(service.LifeToken()) {}

// The raw pointer is used only while the service's life token exists.
HouseAdvertising* HouseAd::LiveService() const { return serviceLife_.expired() ? nullptr : service_; }

void HouseAd::LoadAd(const engine::AdRequest& /*request*/) {
    if (state_ != State::Created) return;
    HouseAdvertising* service = LiveService();
    if (!service) return;  // the service was replaced: this advertisement never loads
    // Set before scheduling, because the service may call FinishLoading inside ScheduleLoad.
    state_ = State::Loading;
    service->ScheduleLoad(shared_from_this(), ++loadGeneration_);
}

void HouseAd::FinishLoading(uint64_t loadGeneration) {
    if (state_ != State::Loading || loadGeneration != loadGeneration_) return;
    state_ = State::Loaded;
    PostRaise(Notification::Loaded);
}

void HouseAd::Show() {
    HouseAdvertising* service = LiveService();
    if (state_ != State::Loaded || !service || service->IsShowingFullScreen()) {
        // The interstitial has no failure notification; the rewarded one says it could not show.
        if (kind_ == Kind::Rewarded) PostRaise(Notification::FailedToShow);
        return;
    }
    state_ = State::Showing;
    service->BeginShowing(shared_from_this());
}

void HouseAd::FinishShowing() {
    if (state_ != State::Showing) return;
    state_ = State::Used;
    PostRaise(Notification::Closed);
}

void HouseAd::Attach(Notification notification, engine::AdHandler handler) {
    if (handler) handlers_[notification].push_back(std::move(handler));
}

void HouseAd::Detach(Notification notification, const engine::AdHandler& handler) {
    // Just the first match goes, so a handler attached twice remains once.
    auto& list = handlers_[notification];
    const auto it = std::find(list.begin(), list.end(), handler);
    if (it != list.end()) list.erase(it);
}

void HouseAd::Raise(Notification notification) {
    const auto keepAlive = shared_from_this();  // a handler may drop the last owner of this ad
    // A copy, so handlers may attach or detach during the loop; one detached midway still runs
    // this time.
    const std::vector<engine::AdHandler> snapshot = handlers_[notification];
    for (const auto& handler : snapshot) {
        try {
            (*handler)();
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
}

void HouseAd::PostRaise(Notification notification) {
    // The queue holds no ownership: if the ad is gone by then, the notification is dropped.
    engine::MainThreadQueue::Post([weak = weak_from_this(), notification] {
        if (const auto ad = weak.lock()) ad->Raise(notification);
    });
}

}  // namespace oatvale
