/*
 * Drives the analytics front end with a service whose answer the test controls, then checks the
 * desktop service against a real file. A dependency check runs on a worker thread, its result is
 * posted to MainThreadQueue, and nothing reacts to it until the test drains that queue. The tests
 * therefore follow a fixed order: start the check, set the answer, wait for the post, drain, and
 * then look at events and log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/WallClock.h"
#include "game/services/Analytics.h"
#include "game/services/DesktopAnalyticsService.h"

namespace oatvale {
namespace {

// A service whose dependency check waits until the test lets it answer.
class GatedService : public AnalyticsService {
public:
    // A promise gives out its future once and takes one value, so a service instance is good for a
    // single check.
    std::promise<AnalyticsDependencyStatus> answer;
    // Written by the worker before it waits. Read it only after the post has been seen, when the
    // worker is done with it.
    std::thread::id checkThread;
    std::vector<std::string> events;

    // Blocks the calling thread until the test sets the answer, so a test that starts a check must
    // also answer it. The answer may come first, since the promise keeps it.
    AnalyticsDependencyStatus CheckDependencies() override {
        checkThread = std::this_thread::get_id();
        return answer.get_future().get();
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>&) override { events.push_back(name); }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // Log and queue are static and shared between tests. Draining leftovers matters because
    // WaitForPost expects exactly one pending entry.
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::MainThreadQueue::Drain();
        service = std::make_shared<GatedService>();
        Analytics::Install(service);
    }
    void TearDown() override {
        Analytics::Install(nullptr);
        engine::MainThreadQueue::Drain();
    }
    // Polls for up to about a second, 500 rounds of 2 ms, and leaves the entry in the queue so
    // that a test can look at the state before it runs. A failed ASSERT here leaves only this
    // helper; the calling test goes on.
    static void WaitForPost() {
        for (int i = 0; i < 500 && engine::MainThreadQueue::Pending() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(engine::MainThreadQueue::Pending(), 1u);
    }
    std::shared_ptr<GatedService> service;
};

TEST_F(AnalyticsTest, TheContinuationRunsOnTheMainThreadAfterTheWorkerAnswers) {
    std::optional<AnalyticsDependencyStatus> got;
    std::thread::id ranOn;
    // The callback refers to locals of this test, so it has to run before the test returns.
    Analytics::CheckAndFixDependenciesAsync([&](AnalyticsDependencyStatus status) {
        got = status;
        ranOn = std::this_thread::get_id();
    });
    service->answer.set_value(AnalyticsDependencyStatus::UnavailableMissing);
    WaitForPost();
    EXPECT_FALSE(got);  // posted, not run
    EXPECT_NE(service->checkThread, std::this_thread::get_id());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(got, AnalyticsDependencyStatus::UnavailableMissing);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AnalyticsTest, EventsWaitForTheClientAndArriveOnceItIsUp) {
    Analytics::StartDependencyCheck();
    Analytics::LogEvent("early");
    service->answer.set_value(AnalyticsDependencyStatus::Available);
    WaitForPost();
    // The answer is known to the worker by now, yet the held event may not go out until the main
    // thread takes up the result.
    EXPECT_TRUE(service->events.empty());
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(Analytics::IsUp());
    Analytics::LogEvent("late");
    // Checks order as well as delivery: the held event must come before the one logged later.
    EXPECT_EQ(service->events, (std::vector<std::string>{"early", "late"}));
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(AnalyticsTest, AFailedCheckIsLoggedAndEventsAreDropped) {
    Analytics::StartDependencyCheck();
    Analytics::LogEvent("early");
    service->answer.set_value(AnalyticsDependencyStatus::UnavailablePermission);
    WaitForPost();
    engine::MainThreadQueue::Drain();
    Analytics::LogEvent("late");
    EXPECT_FALSE(Analytics::IsUp());
    // Covers both events: the one held during the check is thrown away and the one after it is not
    // accepted.
    EXPECT_TRUE(service->events.empty());
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_EQ(engine::Log::Errors().back(), "Could not resolve all analytics dependencies: UnavailablePermission");
}

TEST(DesktopAnalyticsServiceTest, WritesOneJsonLinePerEvent) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Removing the folder first matters because old lines in the file would break the count below.
    const auto folder = std::filesystem::temp_directory_path() / ("oatvale-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::WallClock::Start(engine::WallClock::Mode::GameTime, engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0));
    DesktopAnalyticsService service((folder / "data").string());
    ASSERT_EQ(service.CheckDependencies(), AnalyticsDependencyStatus::Available);
    service.LogEvent(Analytics::EventLevelUp, {{Analytics::ParameterCharacter, "Main"}, {Analytics::ParameterLevel, 2}});
    service.LogEvent("item_improved", {{"item_improved_from_ad", "True"}});

    std::ifstream in(service.FilePath());
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, third));
    // Compares parsed objects, so the order of keys in the line is free. The level must be the
    // number 2; the text "2" would not match.
    EXPECT_EQ(nlohmann::json::parse(first),
              (nlohmann::json{{"time", "2026-01-01T10:00:00.0000000"},
                              {"event", "level_up"},
                              {"parameters", {{"character", "Main"}, {"level", 2}}}}));
    EXPECT_EQ(nlohmann::json::parse(second)["parameters"]["item_improved_from_ad"], "True");

    // A folder that cannot be made is reported, not thrown.
    std::ofstream(folder / "file");
    // A folder cannot be made beneath a regular file, so this fails whatever the rights of the
    // user running the test.
    EXPECT_NE(DesktopAnalyticsService((folder / "file" / "sub").string()).CheckDependencies(),
              AnalyticsDependencyStatus::Available);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace oatvale
