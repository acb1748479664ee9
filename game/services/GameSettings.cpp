/*
 * Keeps three flags as one JSON object in the data folder. Load starts from the defaults and
 * overwrites what it can read, while Save writes all three and replaces the whole file.
 */
#include "game/services/GameSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/io/FileStore.h"

namespace oatvale {

std::string GameSettings::FilePath() { return engine::PlatformServices::DataFolder() + "/settings.json"; }

GameSettings GameSettings::Load() {
    GameSettings settings;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return settings;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text parses to a discarded value, which is no object and so ends
    // in the defaults, as a valid "[]" does.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        engine::Log::Debug("Settings file " + FilePath() + " is unreadable; the defaults are used");
        return settings;
    }
    // Each member on its own: a file from before a member existed keeps the others.
    auto read = [&json](const char* key, bool& value) {
        // A member of another type, such as "muted": 1, leaves the default.
        if (const auto it = json.find(key); it != json.end() && it->is_boolean()) value = it->get<bool>();
    };
    read("muted", settings.muted);
    read("guideStarted", settings.guideStarted);
    read("guideDone", settings.guideDone);
    return settings;
}

void GameSettings::Save() const {
    const std::string text = nlohmann::json{{"muted", muted}, {"guideStarted", guideStarted}, {"guideDone", guideDone}}.dump();
    // The first save may find no folder yet.
    std::filesystem::create_directories(engine::PlatformServices::DataFolder());
    engine::FileStore::Current().Replace(FilePath(), text);
}

}  // namespace oatvale
