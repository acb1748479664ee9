/*
 * Holds analytics events back until a dependency check has succeeded, then passes them to the
 * installed service. StartDependencyCheck runs the check on a worker, whose result returns through
 * the main-thread queue and either brings the client up or discards what was waiting. The static
 * state is changed on the main thread, so it has no lock.
 */
#include "game/services/Analytics.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "game/services/DesktopAnalyticsService.h"

namespace oatvale {

AnalyticsService& Analytics::Service() {
    if (!service) service = std::make_shared<DesktopAnalyticsService>();
    return *service;
}

void Analytics::Install(std::shared_ptr<AnalyticsService> newService) {
    // The running check is finished before the state is reset for the new service.
    if (check.valid()) check.wait();
    service = std::move(newService);
    isUp = false;
    failed = false;
    waiting.clear();
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> continuation) {
    // Called for its side effect: it creates the desktop service if none is installed, so the copy
    // below is not null.
    Service();
    // The worker keeps the service alive even if another one is installed meanwhile.
    std::shared_ptr<AnalyticsService> checked = service;
    if (check.valid()) check.wait();
    check = std::async(std::launch::async, [checked, continuation = std::move(continuation)]() mutable {
        AnalyticsDependencyStatus status;
        try {
            status = checked->CheckDependencies();
        } catch (...) {
            // An exception would otherwise stay in the future, which is only waited on, and the
            // continuation would not be posted.
            status = AnalyticsDependencyStatus::UnavailableOther;
        }
        engine::MainThreadQueue::Post([continuation = std::move(continuation), status] { continuation(status); });
    });
}

void Analytics::WaitForDependencyCheck() {
    if (check.valid()) check.wait();
}

void Analytics::StartDependencyCheck() {
    CheckAndFixDependenciesAsync([](AnalyticsDependencyStatus status) {
        if (status == AnalyticsDependencyStatus::Available) {
            GetDefaultInstance();
        } else {
            failed = true;
            waiting.clear();
            engine::Log::Error(
                fmt::format("Could not resolve all analytics dependencies: {0}", ToString(status)));
        }
    });
}

void Analytics::GetDefaultInstance() {
    if (isUp) return;
    isUp = true;
    failed = false;
    std::vector<WaitingEvent> ready;
    // Swapping empties the queue first, so an event logged during delivery cannot disturb the
    // vector being looped over.
    ready.swap(waiting);
    for (const WaitingEvent& e : ready) Service().LogEvent(e.name, e.parameters);
}

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (isUp) {
        Service().LogEvent(name, parameters);
        return;
    }
    if (failed) return;
    // At 256 waiting events the oldest one makes room, so the newest 256 are kept in order.
    if (waiting.size() >= kMaxWaitingEvents) waiting.erase(waiting.begin());
    waiting.push_back({name, parameters});
}

}  // namespace oatvale
