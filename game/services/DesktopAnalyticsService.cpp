/*
 * Appends events as lines of JSON to a file whose path is fixed at construction. CheckDependencies
 * makes the folder, which LogEvent does not do itself, so the check comes first. Failures to write
 * end as a status or a debug note.
 */
#include "game/services/DesktopAnalyticsService.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/WallClock.h"
#include "engine/io/FileStore.h"

namespace oatvale {

DesktopAnalyticsService::DesktopAnalyticsService(std::string folder) {
    if (folder.empty()) folder = engine::PlatformServices::DataFolder();
    filePath = folder + "/analytics.jsonl";
}

AnalyticsDependencyStatus DesktopAnalyticsService::CheckDependencies() {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(filePath).parent_path(), ec);
    // Only ec decides: create_directories also returns false when the folder already exists.
    if (ec) return AnalyticsDependencyStatus::UnavailablePermission;
    try {
        // Appending nothing tries out the file without adding a line.
        engine::FileStore::Current().Append(filePath, {});
    } catch (const std::exception&) {
        return AnalyticsDependencyStatus::UnavailablePermission;
    }
    return AnalyticsDependencyStatus::Available;
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = engine::WallClock::Now().ToString();
    line["event"] = name;
    // Set up front so that an event without parameters still gets an empty object.
    line["parameters"] = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { line["parameters"][p.Name] = value; }, p.Value);
    try {
        // Malformed UTF-8 is replaced instead of throwing, and the indent of -1 keeps the event on
        // one line.
        const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
        engine::FileStore::Current().Append(filePath, text);
    } catch (const std::exception& e) {
        // Analytics must never stop the game; a lost line is only worth a debug note.
        engine::Log::Debug("Analytics event " + name + " could not be written: " + e.what());
    }
}

}  // namespace oatvale
