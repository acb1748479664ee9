#pragma once
#include <string>

#include "game/services/AnalyticsService.h"

namespace oatvale {

// Appends one JSON line per event to <data folder>/analytics.jsonl:
//   {"time": "<local date-time>", "event": "level_up", "parameters": {"character": "Main", "level": 2}}
class DesktopAnalyticsService : public AnalyticsService {
public:
    // The folder the file goes into; the platform's data folder when empty.
    explicit DesktopAnalyticsService(std::string folder = {});

    // Available when the folder exists (or can be made) and the file can be opened for appending.
    AnalyticsDependencyStatus CheckDependencies() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    const std::string& FilePath() const { return filePath; }

private:
    std::string filePath;
};

}  // namespace oatvale
