#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/notifications/LocalNotification.h"

namespace oatvale {

// The notifications the desktop notification service holds, kept in a JSON file so they outlive
// the process, as a phone's notification service keeps them.
class NotificationStore {
public:
    struct Entry {
        engine::ScheduledNotification notification;
        uint32_t desktopId = 0;  // of the shown desktop notification, 0 while pending
    };
    struct Contents {
        int nextId = 1;
        std::vector<Entry> entries;
    };

    explicit NotificationStore(std::string path) : path_(std::move(path)) {}

    // A missing or unreadable file is an empty store; an entry that does not fit is skipped.
    Contents Load() const;
    // Writes a new file and moves it over the old one; false (and logged) when that fails.
    bool Save(const Contents& contents) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace oatvale
