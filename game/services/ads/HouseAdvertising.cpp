/*
 * Shows the game's own advertisements as a full-screen overlay and times their loading and
 * showing. A load waits on the worker thread, or finishes at once without one, and its result
 * reaches the advertisement on the main thread. BeginShowing then starts the clock and a tick that
 * reposts itself through the main-thread queue, while the draw layer paints the overlay and the
 * touch capture keeps input from the game. Both the tick and the close button end in Close. The
 * showing state belongs to the main thread; the mutex guards just the job list and the stop flag.
 */
#include "game/services/ads/HouseAdvertising.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/render/OverlayDrawLayers.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Canvas.h"
#include "game/core/UiTypography.h"
#include "game/services/LanguageManager.h"
#include "game/services/ads/HouseAd.h"

namespace oatvale {

namespace {

// The least sizes of the interface's body texts and button captions, in its units: the canvas
// scale keeps them legible.
constexpr float kBodyUnits = UiTypography::kBody, kCaptionUnits = UiTypography::kCaption;

// Counts from an unspecified start, so only differences between two readings mean anything.
// Changes to the system's date or time do not affect it.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

engine::DrawCommand2D Box(const engine::Rect& rect, engine::Color color, float cornerRadius = 0) {
    engine::DrawCommand2D c;
    c.kind = engine::DrawCommand2D::Kind::Rect;
    c.rect = rect;
    c.color = color;
    c.cornerRadius = cornerRadius;
    return c;
}

engine::DrawCommand2D Label(const engine::Rect& rect, std::string text, float fontSize, engine::Color color, bool bold,
                            engine::TextAlign align) {
    engine::DrawCommand2D c;
    c.kind = engine::DrawCommand2D::Kind::Text;
    c.rect = rect;
    c.text = std::move(text);
    c.fontSize = fontSize;
    c.color = color;
    c.bold = bold;
    c.align = align;
    return c;
}

// The text in its box on one line, or on two broken at the space nearest the middle when one is
// too wide; smaller only as far as it takes to fit, never below least (pixels). Lines are centred
// vertically in the box.
void AddFitted(engine::DrawList2D& out, const engine::Rect& box, const std::string& text, float size, float least,
               engine::Color color, bool bold, engine::TextAlign align = engine::TextAlign::Center) {
    std::vector<std::string> lines{text};
    const auto widest = [&](float px) {
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, engine::TextMetrics::Size(l, px, bold).x);
        return widest;
    };
    if (widest(size) > box.width) {
        // Picks the space closest to the middle, the earlier one on a tie. "Watch to the end to
        // earn your reward" has 36 characters and spaces at 16 and 19 around the middle, 18, so it
        // breaks after "Watch to the end to". Text with no space stays on one line.
        size_t best = std::string::npos;
        for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
            if (best == std::string::npos || std::abs(static_cast<double>(i) - text.size() / 2.0) <
                                                 std::abs(static_cast<double>(best) - text.size() / 2.0))
                best = i;
        if (best != std::string::npos) lines = {text.substr(0, best), text.substr(best + 1)};
    }
    float px = size;
    // Keeps a minimum above the wanted size from enlarging the text.
    least = std::min(least, size);
    // Shrinks a pixel at a time and lands on the minimum itself: from 23 with a least of 20.5 it
    // tries 23, 22, 21 and 20.5. At the minimum the text may still overflow the box.
    while (px > least && (widest(px) > box.width ||
                          engine::TextMetrics::Size("Ag", px, bold).y * static_cast<float>(lines.size()) > box.height))
        px = std::max(least, px - 1);
    const float lineHeight = engine::TextMetrics::Size("Ag", px, bold).y;
    // Y grows upwards. In a box at y 100, 60 high, two lines of 20 start from a top of 150 and sit
    // at 130 and 110, leaving 10 above and below.
    float top = box.y + box.height * 0.5f + lineHeight * static_cast<float>(lines.size()) * 0.5f;
    for (const auto& l : lines) {
        out.Add(Label({box.x, top - lineHeight, box.width, lineHeight}, l, px, color, bold, align));
        top -= lineHeight;
    }
}

}  // namespace

HouseAdvertising::Options HouseAdvertising::DefaultOptions() {
    Options o;
    // Under game time everything follows the game's clock: loads finish without a thread and
    // interstitials close with no touch, so a run does not depend on real time.
    if (engine::WallClock::CurrentMode() == engine::WallClock::Mode::GameTime) {
        o.loadOnWorker = false;
        o.interstitialClosesItself = true;
        o.clock = [] { return engine::Time::TimeSinceStart(); };
    } else {
        o.loadOnWorker = true;
        o.interstitialClosesItself = false;
        o.clock = &SteadySeconds;
    }
    return o;
}

HouseAdvertising::HouseAdvertising(Options options) : options_(std::move(options)), life_(std::make_shared<char>(0)) {
    if (!options_.clock) options_.clock = &SteadySeconds;
    // The callbacks hold this weak token beside the raw pointer, so one that outlives the service
    // finds it expired and does not touch the service.
    std::weak_ptr<const void> life = life_;
    overlayLayer_ = engine::OverlayDrawLayers::Add([this, life](engine::Scene&, engine::DrawList2D& out) {
        if (!life.expired()) DrawOverlay(out);
    });
    engine::Input::SetTouchCapture([this, life](const std::vector<engine::Touch>& touches) {
        return !life.expired() && CaptureTouches(touches);
    });
    if (options_.loadOnWorker) worker_ = std::thread([this] { WorkerLoop(); });
}

HouseAdvertising::~HouseAdvertising() {
    life_.reset();  // advertisements and queued work of this service now see it gone
    engine::OverlayDrawLayers::Remove(overlayLayer_);
    engine::Input::SetTouchCapture(nullptr);
    {
        // Set under the lock so the worker cannot miss the wake-up between testing the flag and
        // starting to wait. Loads still waiting are dropped.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HouseAdvertising::Initialize(std::function<void()> onComplete) {
    if (onComplete) engine::MainThreadQueue::Post(std::move(onComplete));
}

std::shared_ptr<engine::InterstitialAd> HouseAdvertising::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<HouseAd>(HouseAd::Kind::Interstitial, unitId, *this);
}

std::shared_ptr<engine::RewardedAd> HouseAdvertising::CreateRewarded(const std::string& unitId) {
    return std::make_shared<HouseAd>(HouseAd::Kind::Rewarded, unitId, *this);
}

void HouseAdvertising::ScheduleLoad(const std::shared_ptr<HouseAd>& ad, uint64_t loadGeneration) {
    if (!options_.loadOnWorker) {
        ad->FinishLoading(loadGeneration);
        return;
    }
    // The worker only waits; the advertisement itself is touched on the main thread alone.
    LoadJob job;
    job.due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(options_.loadDelaySeconds));
    // The weak pointer lets an advertisement be released while its load waits; the job then does
    // nothing.
    job.work = [weak = std::weak_ptr<HouseAd>(ad), loadGeneration] {
        if (const auto live = weak.lock()) live->FinishLoading(loadGeneration);
    };
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Without this a worker asleep on an empty list would never see the job.
    wake_.notify_all();
}

void HouseAdvertising::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto next = std::min_element(jobs_.begin(), jobs_.end(),
                                           [](const LoadJob& a, const LoadJob& b) { return a.due < b.due; });
        if (const auto due = next->due; std::chrono::steady_clock::now() < due) {
            // A copy: the job list may grow (and move) while the lock is released in the wait.
            wake_.wait_until(lock, due);
            continue;
        }
        // Taken out and erased while the lock is held, since another thread may add to the list,
        // and invalidate the iterator, once it is released.
        std::function<void()> work = std::move(next->work);
        jobs_.erase(next);
        lock.unlock();
        engine::MainThreadQueue::Post(std::move(work));
        lock.lock();
    }
}

void HouseAdvertising::BeginShowing(std::shared_ptr<HouseAd> ad) {
    showing_ = std::move(ad);
    shownAt_ = options_.clock();
    PostTick();
}

double HouseAdvertising::ShownSeconds() const { return showing_ ? options_.clock() - shownAt_ : 0; }

bool HouseAdvertising::Closable() const {
    return showing_ && showing_->GetKind() == HouseAd::Kind::Interstitial && ShownSeconds() >= options_.interstitialSeconds;
}

void HouseAdvertising::PostTick() {
    // Keeps at most one tick in the queue. If a new advertisement is shown while one is pending,
    // that tick serves it.
    if (tickPosted_) return;
    tickPosted_ = true;
    engine::MainThreadQueue::Post([this, life = std::weak_ptr<const void>(life_)] {
        if (life.expired()) return;
        // Cleared before Tick, which posts the next one through the same flag.
        tickPosted_ = false;
        Tick();
    });
}

// Runs once a frame (from the main-thread queue) while an advertisement is shown.
void HouseAdvertising::Tick() {
    if (!showing_) return;
    const double shown = ShownSeconds();
    if (showing_->GetKind() == HouseAd::Kind::Rewarded) {
        if (shown >= options_.rewardedSeconds) {
            // Queued before Close, so the reward goes ahead of anything FinishShowing posts.
            showing_->PostRaise(engine::RewardedAd::Notification::UserEarnedReward);
            Close();
            return;
        }
    } else if (options_.interstitialClosesItself && shown >= options_.interstitialSeconds) {
        Close();
        return;
    }
    PostTick();
}

void HouseAdvertising::Close() {
    // Emptied before FinishShowing, so code reached from there finds nothing showing. The local
    // pointer keeps the advertisement alive through the call.
    const std::shared_ptr<HouseAd> ad = std::move(showing_);
    showing_.reset();
    if (ad) ad->FinishShowing();
}

std::optional<engine::Rect> HouseAdvertising::CloseButtonRect() const {
    if (!Closable()) return std::nullopt;
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const float s = InterfaceScale();
    // At scale 1 on a 1280 by 720 screen this is x 1104, y 640, 152 by 56, which leaves 24 to the
    // right edge and 24 to the top.
    return engine::Rect{w - 176 * s, h - 80 * s, 152 * s, 56 * s};
}

// The interface's scale, so the overlay's texts are as legible as the panels' on any screen.
float HouseAdvertising::InterfaceScale() {
    if (engine::Engine::HasCurrent())
        if (const engine::SceneObject* root = engine::Canvas::FindRoot(engine::Engine::Current().GetScene()))
            return root->GetComponent<engine::Canvas>()->ScaleFactor();
    // Used when there is no engine or no root canvas to ask.
    return engine::Canvas::ScaleFactorFor(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}, {1280, 720}, 0.5f);
}

bool HouseAdvertising::CaptureTouches(const std::vector<engine::Touch>& touches) {
    const auto lifted = [&touches] {
        return std::all_of(touches.begin(), touches.end(), [](const engine::Touch& t) {
            return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        });
    };
    if (!showing_) {
        // A finger that closed the overlay is still down: the rest of its gesture is not the game's.
        if (!swallowUntilLift_) return false;
        // The frame in which the last finger lifts is still withheld; the next touch reaches the
        // game.
        if (touches.empty() || lifted()) swallowUntilLift_ = false;
        return true;
    }
    if (const auto close = CloseButtonRect()) {
        for (const auto& t : touches) {
            // Only a new touch closes, so a finger already resting there when the button appears
            // does not.
            if (t.phase == engine::TouchPhase::Began && close->Contains(t.position)) {
                Close();
                // The closing touch has just begun, so this turns the swallowing on until every
                // finger is up.
                swallowUntilLift_ = !lifted();
                break;
            }
        }
    }
    return true;
}

void HouseAdvertising::DrawOverlay(engine::DrawList2D& out) const {
    if (!showing_) return;
    const IStringCollection& texts = LanguageManager::StringCollection();
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const float s = InterfaceScale();
    const float body = kBodyUnits * s;
    const engine::Color ink{0.16f, 0.22f, 0.12f, 1};
    out.Add(Box({0, 0, w, h}, {0.05f, 0.08f, 0.05f, 0.94f}));
    const engine::Rect card{w * 0.1f, h * 0.2f, w * 0.8f, h * 0.6f};
    out.Add(Box(card, {0.97f, 0.93f, 0.78f, 1}, 18 * s));
    AddFitted(out, {24 * s, h - 48 * s, w * 0.5f, 32 * s}, texts.Advertisement(), 22 * s, body, {0.85f, 0.85f, 0.8f, 1}, false,
              engine::TextAlign::Left);
    const float inset = 16 * s;
    const float lineWidth = card.width - 2 * inset;
    AddFitted(out, {card.x + inset, card.y + card.height * 0.62f, lineWidth, 64 * s}, "Oatvale", 52 * s, body, ink, true);

    const bool rewarded = showing_->GetKind() == HouseAd::Kind::Rewarded;
    AddFitted(out, {card.x + inset, card.y + card.height * 0.32f, lineWidth, card.height * 0.28f},
              rewarded ? texts.RewardedAdPitch() : texts.InterstitialAdPitch(), 26 * s, body, ink, false);
    const double limit = rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
    // Rounded up, so 4.2 seconds left reads 5 and 0 comes only once the time has run out.
    const int left = static_cast<int>(std::ceil(std::max(0.0, limit - ShownSeconds())));
    std::string status;
    if (rewarded)
        status = fmt::format(fmt::runtime(texts.RewardIn()), left);
    else if (left > 0)
        status = fmt::format(fmt::runtime(options_.interstitialClosesItself ? texts.ClosesIn() : texts.CanCloseIn()), left);
    // Empty for an interstitial whose time is up, when the close button takes over.
    if (!status.empty())
        AddFitted(out, {card.x + inset, card.y + card.height * 0.12f, lineWidth, 36 * s}, status, 24 * s, body, ink, false);

    if (const auto close = CloseButtonRect()) {
        out.Add(Box(*close, {0.93f, 0.93f, 0.9f, 1}, 12 * s));
        const float pad = 8 * s;
        AddFitted(out, {close->x + pad, close->y, close->width - 2 * pad, close->height}, texts.Close(), 26 * s,
                  kCaptionUnits * s, {0.1f, 0.1f, 0.1f, 1}, true);
    }
}

}  // namespace oatvale
