/*
 * Translates the notification list to and from a JSON file. Load tolerates damage at two levels: a
 * file that cannot be used gives empty contents, while a bad entry costs only itself. Save encodes
 * the whole list in memory before it replaces the file, and reports failure by its result instead
 * of throwing. ToJson and FromJson must agree on key names and on the text form of the fire time.
 */
#include "game/services/notifications/NotificationStore.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"
#include "engine/io/FileStore.h"

namespace oatvale {

namespace {

using Json = nlohmann::json;

// The text style is reduced to one flag, so any style other than BigText reads back as Default.
Json ToJson(const NotificationStore::Entry& entry) {
    const auto& n = entry.notification;
    return Json{{"id", n.Id},
                {"channel", n.ChannelId},
                {"title", n.Notification.Title},
                {"text", n.Notification.Text},
                {"smallIcon", n.Notification.SmallIcon},
                {"largeIcon", n.Notification.LargeIcon},
                {"fireTime", n.Notification.FireTime.ToString()},
                {"bigText", n.Notification.TextStyle == engine::LocalNotification::Style::BigText},
                {"shown", n.Shown},
                {"desktopId", entry.desktopId}};
}

// Throws on anything that does not fit.
NotificationStore::Entry FromJson(const Json& j) {
    NotificationStore::Entry entry;
    auto& n = entry.notification;
    // Fields read with at() are required and throw when absent. Those read with value() fall back
    // to a default when absent, but still throw when present with the wrong type.
    n.Id = j.at("id").get<int>();
    n.ChannelId = j.at("channel").get<std::string>();
    n.Notification.Title = j.at("title").get<std::string>();
    n.Notification.Text = j.at("text").get<std::string>();
    n.Notification.SmallIcon = j.value("smallIcon", std::string());
    n.Notification.LargeIcon = j.value("largeIcon", std::string());
    const auto fire = engine::DateTime::Parse(j.at("fireTime").get<std::string>());
    // Without a fire time the entry could not be scheduled, so it is rejected, and Load skips it.
    if (!fire) throw std::invalid_argument("bad fireTime");
    n.Notification.FireTime = *fire;
    n.Notification.TextStyle =
        j.value("bigText", false) ? engine::LocalNotification::Style::BigText : engine::LocalNotification::Style::Default;
    n.Shown = j.value("shown", false);
    entry.desktopId = j.value("desktopId", 0u);
    return entry;
}

}  // namespace

NotificationStore::Contents NotificationStore::Load() const {
    Contents contents;
    std::ifstream in(path_, std::ios::binary);
    // A file that cannot be opened is normal on a first run, so nothing is logged.
    if (!in) return contents;
    Json root;
    try {
        root = Json::parse(in);
    } catch (const std::exception& e) {
        engine::Log::Debug("notifications: " + path_ + " is unreadable, starting empty (" + e.what() + ")");
        return contents;
    }
    if (!root.is_object() || !root.contains("notifications") || !root["notifications"].is_array()) {
        engine::Log::Debug("notifications: " + path_ + " holds no notification list, starting empty");
        return contents;
    }
    int highest = 0;
    for (const auto& item : root["notifications"]) {
        try {
            Entry entry = FromJson(item);
            // Counted only after the entry was read completely, so a skipped entry does not raise
            // the next id.
            highest = std::max(highest, entry.notification.Id);
            contents.entries.push_back(std::move(entry));
        } catch (const std::exception& e) {
            engine::Log::Debug(std::string("notifications: skipping an entry that does not fit (") + e.what() + ")");
        }
    }
    const auto next = root.find("nextId");
    // The next id must be above each loaded one, whatever the file says. A stored nextId of 3 with
    // ids up to 7 gives 8, while a stored 12 stays 12 and keeps the ids of removed entries from
    // being reused. A missing or non-integer value counts as 1.
    contents.nextId = std::max(highest + 1, next != root.end() && next->is_number_integer() ? next->get<int>() : 1);
    return contents;
}

bool NotificationStore::Save(const Contents& contents) const {
    Json list = Json::array();
    for (const auto& entry : contents.entries) list.push_back(ToJson(entry));
    const Json root{{"nextId", contents.nextId}, {"notifications", std::move(list)}};

    std::string text;
    try {
        // dump throws on text that is not valid UTF-8. Encoding before the file is touched leaves
        // the old store in place in that case.
        text = root.dump(2) + '\n';
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("notifications: cannot encode the store: ") + e.what());
        return false;
    }
    const std::filesystem::path target(path_);
    std::error_code ec;
    // An error here lands in ec instead of throwing; the outcome of Replace below decides the
    // result.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    try {
        engine::FileStore::Current().Replace(path_, text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("notifications: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace oatvale
