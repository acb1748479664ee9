/*
 * Turns a dependency status into text for log messages.
 */
#include "game/services/AnalyticsService.h"

namespace oatvale {

std::string ToString(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available: return "Available";
        case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case AnalyticsDependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, so a status cast from 7 gives "7" instead
    // of no return value.
    return std::to_string(static_cast<int>(status));
}

}  // namespace oatvale
