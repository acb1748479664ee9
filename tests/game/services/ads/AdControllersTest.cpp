/*
 * Runs the interstitial and rewarded controllers against a real HouseAdvertising service whose
 * clock is a number held by the fixture, so seconds of advertisement time pass without waiting. A
 * test acts on the static controllers, moves that number and drains the main-thread queue through
 * Frame, then reads the receivers' notifications from one shared log. Controllers, installed
 * service, queue and touches are process-wide, so they are cleared around each test to keep
 * results independent of test order. The worker test also spends real time, and the overlay test
 * goes through the engine's draw list and touch input instead of the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/ads/AdvertisingService.h"
#include "engine/render/InterfaceDrawSource.h"
#include "game/services/ads/HouseAdvertising.h"
#include "game/services/ads/InterstitialAdController.h"
#include "game/services/ads/RewardedAdController.h"

using namespace oatvale;

namespace {

// A level panel stand-in: records what reached it and on which thread.
class RecordingOutcome : public IRewardedRequestOutcome {
public:
    // The log is borrowed and must outlive the receiver. Several receivers may share one log,
    // which makes the order of events between panels visible.
    explicit RecordingOutcome(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void OnUserEarnedReward() override { Record("reward"); }
    void OnAdFailedToShow() override { Record("failed"); }
    // The entry is written before the throw, so a test can still see that the call arrived.
    void OnAdClosed() override {
        Record("closed");
        if (throwOnClosed) throw std::runtime_error("panel failed on close");
    }
    void OnAdLoaded() override {
        Record("loaded");
        loadedOn = std::this_thread::get_id();
        if (throwOnLoaded) throw std::runtime_error("panel is gone");
    }
    bool throwOnLoaded = false;
    bool throwOnClosed = false;
    // A default thread id equals no running thread, so comparing it with the current thread fails
    // if OnAdLoaded was not called.
    std::thread::id loadedOn;

private:
    // Entries read as receiver and event, for example "panel.loaded", so tests can compare the
    // whole history with one vector.
    void Record(const std::string& what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    std::vector<std::string>* log_;
};

engine::Touch TouchAt(float x, float y, engine::TouchPhase phase) {
    engine::Touch t;
    t.position = {x, y};
    t.phase = phase;
    return t;
}

class AdControllersTest : public ::testing::Test {
protected:
    void SetUp() override { Install(false, true); }
    // The service's clock captures this fixture, so the service has to be uninstalled before the
    // fixture is destroyed. Draining afterwards keeps callbacks queued by this test from running
    // in the next one.
    void TearDown() override {
        engine::AdvertisingService::Install(nullptr);
        InterstitialAdController::Reset();
        RewardedAdController::Reset();
        engine::MainThreadQueue::Drain();
        engine::Input::SetFrameTouches({});
    }

    // SetUp has already installed a service, so a test that needs other options calls this again.
    // It therefore repeats the full cleanup, and controller state from the earlier service does
    // not carry over.
    void Install(bool onWorker, bool interstitialClosesItself) {
        engine::AdvertisingService::Install(nullptr);
        InterstitialAdController::Reset();
        RewardedAdController::Reset();
        engine::MainThreadQueue::Drain();
        HouseAdvertising::Options o;
        o.loadOnWorker = onWorker;
        o.loadDelaySeconds = 0.05;
        o.interstitialClosesItself = interstitialClosesItself;
        // Reads the member at the moment of the call, so a later change to now is seen by the
        // service at once.
        o.clock = [this] { return now; };
        auto service = std::make_unique<HouseAdvertising>(o);
        // Taken before the move because the unique_ptr is empty afterwards. The pointer does not
        // own the service and must not be used after another Install.
        house = service.get();
        engine::AdvertisingService::Install(std::move(service));
    }

    // One frame's worth of main-thread work, after the clock has moved by `seconds`.
    void Frame(double seconds = 0) {
        // The clock moves first, so work run by this drain already sees the new time.
        now += seconds;
        engine::MainThreadQueue::Drain();
    }

    double now = 100;
    HouseAdvertising* house = nullptr;
    std::vector<std::string> log;
};

TEST_F(AdControllersTest, InterstitialShowsOncePerInitAndClosesAfterItsSeconds) {
    EXPECT_FALSE(InterstitialAdController::ShowAd()) << "nothing created before Init";
    InterstitialAdController::Init();
    // Loading is not on a worker here, so it finishes inside Init and no Frame is needed.
    EXPECT_TRUE(InterstitialAdController::IsLoaded());

    EXPECT_TRUE(InterstitialAdController::ShowAd());
    EXPECT_EQ(InterstitialAdController::ShownCount(), 1);
    EXPECT_TRUE(house->IsShowingFullScreen());
    // Showing uses up the loaded advertisement, and nothing replaces it until the next Init.
    EXPECT_FALSE(InterstitialAdController::IsLoaded());

    Frame(1.9);
    EXPECT_TRUE(house->IsShowingFullScreen());
    // The clock is now 2.1 seconds past the show. Together with the check at 1.9 this pins the
    // closing time between the two.
    Frame(0.2);
    EXPECT_FALSE(house->IsShowingFullScreen());

    // Shown at a battle's end, it is not there for the next level-up in the same scene.
    EXPECT_FALSE(InterstitialAdController::ShowAd());
    EXPECT_EQ(InterstitialAdController::ShownCount(), 1);
    InterstitialAdController::Init();  // the next scene load
    EXPECT_TRUE(InterstitialAdController::ShowAd());
    EXPECT_EQ(InterstitialAdController::ShownCount(), 2);
}

TEST_F(AdControllersTest, RewardedCycleGrantsThenClosesAndLoadsTheNextOne) {
    RecordingOutcome panel("panel", &log);
    EXPECT_FALSE(RewardedAdController::ShowAd(panel)) << "refused before anything is loaded";

    RewardedAdController::Init();
    // Registering after Init is early enough, because the notification is handed over by a later
    // drain.
    RewardedAdController::SetOnAdLoaded(panel);
    EXPECT_TRUE(log.empty()) << "notifications never arrive inside the call";
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"panel.loaded"}));
    ASSERT_TRUE(RewardedAdController::IsAdLoaded());

    ASSERT_TRUE(RewardedAdController::ShowAd(panel));
    EXPECT_EQ(RewardedAdController::ShownCount(), 1);
    EXPECT_FALSE(RewardedAdController::IsAdLoaded());
    EXPECT_FALSE(RewardedAdController::ShowAd(panel)) << "no second show while one is on screen";
    // Stops at 4.9 of the five seconds. The extra drain gives anything queued by the first one a
    // chance to show up before the log is checked.
    Frame(4.9);
    Frame();
    EXPECT_EQ(log.size(), 1u) << "no reward before five seconds of watching";

    Frame(0.2);  // reward time: granted, then closed
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"panel.loaded", "panel.reward", "panel.closed"}));
    EXPECT_FALSE(house->IsShowingFullScreen());
    EXPECT_TRUE(RewardedAdController::IsAdLoaded()) << "a new advertisement starts loading on close";
    // The notice for the next advertisement takes one more drain than reward and close, which is
    // why it is missing from the comparison above although IsAdLoaded is already true.
    Frame();
    EXPECT_EQ(log.back(), "panel.loaded") << "the open panel hears that the next one is ready";

    // The second show notifies once each, not twice: the first show's handlers were detached.
    log.clear();
    ASSERT_TRUE(RewardedAdController::ShowAd(panel));
    Frame(5);
    Frame();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"panel.reward", "panel.closed", "panel.loaded"}));
}

TEST_F(AdControllersTest, OnlyTheLastRegisteredPanelHearsOfLoading) {
    RecordingOutcome first("first", &log), second("second", &log);
    RewardedAdController::SetOnAdLoaded(first);  // before any advertisement exists
    // Replaces the first registration instead of adding to it, even though there is no
    // advertisement to attach to yet.
    RewardedAdController::SetOnAdLoaded(second);
    RewardedAdController::Init();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"second.loaded"}));

    log.clear();
    RewardedAdController::SetOnAdLoaded(first);
    // The advertisement from the first Init was not shown. Calling Init again still gives one
    // fresh notice, and it goes to the receiver registered last.
    RewardedAdController::Init();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"first.loaded"}));
}

TEST_F(AdControllersTest, ClosedOrFailingPanelsAreNotAProblem) {
    auto closed = std::make_unique<RecordingOutcome>("closed", &log);
    // The registration takes a reference and does not keep the panel alive, so its destruction has
    // to silence the notification.
    RewardedAdController::SetOnAdLoaded(*closed);
    closed.reset();  // the panel was destroyed before the advertisement loaded
    RewardedAdController::Init();
    Frame();
    EXPECT_TRUE(log.empty());

    RecordingOutcome failing("failing", &log);
    failing.throwOnLoaded = true;
    RewardedAdController::SetOnAdLoaded(failing);
    // Starts the error count from zero. The later expectation of exactly one error also depends on
    // this.
    engine::Log::Clear();
    RewardedAdController::Init();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"failing.loaded"}));
    EXPECT_TRUE(engine::Log::Errors().empty()) << "an error of the loaded receiver is ignored";

    // A receiver gone while its advertisement plays hears nothing; the next one still loads.
    auto gone = std::make_unique<RecordingOutcome>("gone", &log);
    ASSERT_TRUE(RewardedAdController::ShowAd(*gone));
    gone.reset();
    log.clear();
    // Reaches the five seconds at which the reward would be granted, so both reward and close had
    // a receiver to miss.
    Frame(5);
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(RewardedAdController::IsAdLoaded());

    // One that fails on close is logged, and the next advertisement loads all the same.
    failing.throwOnClosed = true;
    ASSERT_TRUE(RewardedAdController::ShowAd(failing));
    Frame(5);
    Frame();
    // Unlike an error thrown from OnAdLoaded, which leaves no trace, one thrown from OnAdClosed is
    // reported.
    EXPECT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_TRUE(RewardedAdController::IsAdLoaded());
}

TEST_F(AdControllersTest, RewardedThatCannotShowKeepsItsAdvertisement) {
    RecordingOutcome panel("panel", &log);
    InterstitialAdController::Init();
    RewardedAdController::Init();
    Frame();
    ASSERT_TRUE(InterstitialAdController::ShowAd());  // covers the screen

    // True means the request was accepted, not that the advertisement appeared. The covered screen
    // is reported later through OnAdFailedToShow.
    EXPECT_TRUE(RewardedAdController::ShowAd(panel));
    Frame();
    EXPECT_EQ(log, std::vector<std::string>({"panel.failed"}));
    EXPECT_TRUE(RewardedAdController::IsAdLoaded()) << "the same advertisement stays in place";

    // Shown at clock 100, the interstitial is gone at exactly 102, so the end of its two seconds
    // is inclusive.
    Frame(2);  // the interstitial closes
    log.clear();
    ASSERT_TRUE(RewardedAdController::ShowAd(panel));
    Frame(5);
    Frame();
    // ShowAd also returned true while the screen was covered, so the absence of "panel.failed"
    // here is what proves that the screen was free.
    EXPECT_EQ(log, std::vector<std::string>({"panel.reward", "panel.closed"}));
}

TEST_F(AdControllersTest, WorkerLoadedAdvertisementsAreDeliveredOnTheMainThread) {
    Install(true, false);
    RecordingOutcome panel("panel", &log);
    RewardedAdController::SetOnAdLoaded(panel);
    RewardedAdController::Init();
    InterstitialAdController::Init();
    EXPECT_FALSE(RewardedAdController::IsAdLoaded());

    // The fake clock stands still in this test, so the 0.05 second load delay runs on real time.
    // 150 ms leaves the worker room to finish while nothing drains the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(RewardedAdController::IsAdLoaded()) << "the worker never changes the advertisement itself";
    EXPECT_TRUE(log.empty());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Waits for both loads, since they may finish in either order. The deadline turns a lost
    // notification into failed expectations instead of a hang.
    while ((log.empty() || !InterstitialAdController::IsLoaded()) && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(log, std::vector<std::string>({"panel.loaded"}));
    EXPECT_EQ(panel.loadedOn, std::this_thread::get_id());
    EXPECT_TRUE(RewardedAdController::IsAdLoaded());
    EXPECT_TRUE(InterstitialAdController::IsLoaded());
}

TEST_F(AdControllersTest, OverlayTakesTheTouchesAndClosesFromItsButton) {
    Install(false, false);  // a window: the interstitial waits for the player
    engine::Engine engine;
    InterstitialAdController::Init();

    engine::Input::SetFrameTouches({TouchAt(10, 10, engine::TouchPhase::Began)});
    EXPECT_EQ(engine::Input::TouchCount(), 1) << "touches are the game's while nothing is shown";
    engine::Input::SetFrameTouches({});

    engine::DrawList2D list;
    engine::InterfaceDrawSource::Fill(engine.GetScene(), list);
    // Overlay commands are appended after the interface's, so this count is also the index of the
    // first overlay command. With 4 interface commands, for instance, the overlay starts at index
    // 4.
    const size_t interfaceOnly = list.Commands().size();

    ASSERT_TRUE(InterstitialAdController::ShowAd());
    list.Clear();
    engine::InterfaceDrawSource::Fill(engine.GetScene(), list);
    ASSERT_GT(list.Commands().size(), interfaceOnly) << "the overlay is painted over the interface";
    EXPECT_EQ(list.Commands()[interfaceOnly].rect, (engine::Rect{0, 0, 1280, 720})) << "covering the whole screen";
    EXPECT_FALSE(house->CloseButtonRect()) << "not closable during its first seconds";

    engine::Input::SetFrameTouches({TouchAt(10, 10, engine::TouchPhase::Began)});
    EXPECT_EQ(engine::Input::TouchCount(), 0);

    // Goes beyond the two seconds after which a self-closing interstitial would have gone.
    Frame(2.5);
    EXPECT_TRUE(house->IsShowingFullScreen()) << "a window's interstitial waits for its Close button";
    const auto close = house->CloseButtonRect();
    ASSERT_TRUE(close);
    list.Clear();
    engine::InterfaceDrawSource::Fill(engine.GetScene(), list);
    EXPECT_EQ(list.Commands().back().text, "Close");

    const engine::vec2 c = close->Center();
    engine::Input::SetFrameTouches({TouchAt(c.x, c.y, engine::TouchPhase::Began)});
    // The touch is withheld from the game and closes the overlay without a Frame call, so closing
    // by button depends on input and not on the queue.
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_FALSE(house->IsShowingFullScreen());
    // The rest of the closing finger's gesture is not a tap on the farm.
    engine::Input::SetFrameTouches({TouchAt(c.x, c.y, engine::TouchPhase::Stationary)});
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    engine::Input::SetFrameTouches({TouchAt(c.x, c.y, engine::TouchPhase::Ended)});
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    // The closing gesture lasted up to and including its Ended phase. A new Began at the same
    // point belongs to the game again.
    engine::Input::SetFrameTouches({TouchAt(c.x, c.y, engine::TouchPhase::Began)});
    EXPECT_EQ(engine::Input::TouchCount(), 1);

    list.Clear();
    engine::InterfaceDrawSource::Fill(engine.GetScene(), list);
    EXPECT_EQ(list.Commands().size(), interfaceOnly);
}

}  // namespace
