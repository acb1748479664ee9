#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnalyticsParameter.h"
#include "game/services/AnalyticsService.h"

namespace oatvale {

// The game's analytics client. Events go to the installed AnalyticsService (the desktop one unless
// something else is installed) once the client is up; events logged before that wait for it, and
// are dropped if the dependency check fails. Main thread only, except the check itself.
class Analytics {
public:
    // Standard events and parameters.
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* ParameterCharacter = "character";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterItemName = "item_name";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";

    // Replaces the service and forgets the client's state (nullptr: the desktop service).
    static void Install(std::shared_ptr<AnalyticsService> service);

    // Runs the service's dependency check on a worker thread; the continuation gets the status on
    // the main thread (through the engine's main-thread queue) and does not run before that.
    static void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> continuation);
    // The start-up step: check, then bring the client up, or log that it cannot be.
    static void StartDependencyCheck();
    // Brings the client up: waiting events are delivered and later ones go straight through.
    static void GetDefaultInstance();
    static bool IsUp() { return isUp; }

    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
    // Waits for a dependency check still running; the app calls it before it exits so no worker
    // outlives the queue it posts to.
    static void WaitForDependencyCheck();

    // Events kept while waiting for the client; older ones are dropped beyond this.
    static constexpr size_t kMaxWaitingEvents = 256;

private:
    struct WaitingEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    static AnalyticsService& Service();

    static inline std::shared_ptr<AnalyticsService> service;
    static inline bool isUp = false;
    static inline bool failed = false;
    static inline std::vector<WaitingEvent> waiting;
    static inline std::future<void> check;
};

}  // namespace oatvale
