#pragma once
#include <string>
#include <vector>

#include "game/services/AnalyticsParameter.h"

namespace oatvale {

// Whether the analytics backend can run on this device.
enum class AnalyticsDependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };

std::string ToString(AnalyticsDependencyStatus status);

// The analytics platform behind Analytics: the desktop one writes a file, tests install a fake.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // May block; runs on a worker thread.
    virtual AnalyticsDependencyStatus CheckDependencies() = 0;
    // Main thread only, and only once the dependencies were found available.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace oatvale
