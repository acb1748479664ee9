/*
 * Checks NotificationStore directly on files in temporary directories: what Save writes must come
 * back from Load field by field, and damaged or missing files must load as empty lists without an
 * exception. Damage inside a single entry costs that entry alone. The next id has to stay above
 * the ids that were loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game/services/notifications/NotificationStore.h"

using namespace oatvale;

namespace {

// Deletes leftovers under the same name before creating the directory. The caller removes it at
// the end of the test.
std::filesystem::path FreshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("oatvale-notification-store-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

NotificationStore::Entry MakeEntry(int id, const std::string& title, bool shown, uint32_t desktopId) {
    NotificationStore::Entry e;
    e.notification.Id = id;
    e.notification.ChannelId = "OatvaleChannel";
    e.notification.Shown = shown;
    e.notification.Notification.Title = title;
    // Cyrillic letters, quotes and a line break make the round trip depend on correct encoding and
    // escaping.
    e.notification.Notification.Text = "Кукуруза - \"ready\"\n";
    e.notification.Notification.SmallIcon = "app_icons";
    e.notification.Notification.LargeIcon = "app_iconl";
    // The seven-digit fraction shows whether the saved time keeps its full precision.
    e.notification.Notification.FireTime = engine::DateTime::FromParts(2026, 1, 1, 10, 8, 0, 1234567);
    e.notification.Notification.TextStyle = engine::LocalNotification::Style::BigText;
    e.desktopId = desktopId;
    return e;
}

TEST(NotificationStoreTest, RoundTripKeepsEveryField) {
    const auto dir = FreshDir("roundtrip");
    // The "sub" directory does not exist yet, so Save has to create it.
    const NotificationStore store((dir / "sub" / "notifications.json").string());
    NotificationStore::Contents contents;
    // The highest id below is 7, so a value worked out from the entries would be 8. Getting 9 back
    // shows that the saved number itself is used.
    contents.nextId = 9;
    contents.entries = {MakeEntry(3, "Time to collect!", false, 0), MakeEntry(7, "Время собирать!", true, 42)};
    ASSERT_TRUE(store.Save(contents));

    const auto loaded = store.Load();
    EXPECT_EQ(loaded.nextId, 9);
    ASSERT_EQ(loaded.entries.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& a = contents.entries[i];
        const auto& b = loaded.entries[i];
        EXPECT_EQ(b.notification.Id, a.notification.Id);
        EXPECT_EQ(b.notification.ChannelId, a.notification.ChannelId);
        EXPECT_EQ(b.notification.Shown, a.notification.Shown);
        EXPECT_EQ(b.notification.Notification.Title, a.notification.Notification.Title);
        EXPECT_EQ(b.notification.Notification.Text, a.notification.Notification.Text);
        EXPECT_EQ(b.notification.Notification.SmallIcon, "app_icons");
        EXPECT_EQ(b.notification.Notification.LargeIcon, "app_iconl");
        EXPECT_EQ(b.notification.Notification.FireTime, a.notification.Notification.FireTime);
        EXPECT_EQ(b.notification.Notification.TextStyle, engine::LocalNotification::Style::BigText);
        EXPECT_EQ(b.desktopId, a.desktopId);
    }
    // A leftover temporary file would mean that Save did not finish replacing the real one.
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "notifications.json.tmp"));
    std::filesystem::remove_all(dir);
}

TEST(NotificationStoreTest, UnreadableFilesAreEmptyStores) {
    // Has neither icons nor style nor shown state, so an entry that loads from it proves those
    // fields optional.
    const std::string good =
        R"({"id": 2, "channel": "OatvaleChannel", "title": "t", "text": "x", "fireTime": "2026-01-01T10:00:00"})";
    struct Case {
        const char* name;
        std::string text;
        size_t entries;
    };
    // The last number is how many entries must survive. In the final case the good entry stands
    // between broken ones, so loading has to continue past a bad entry. The binary text passes its
    // length because it starts with a zero byte, which would otherwise end the string.
    const Case cases[] = {
        {"empty file", "", 0},
        {"not json", "this is not json {", 0},
        {"truncated", R"({"nextId": 3, "notifications": [{"id": 1, "title": "Ti)", 0},
        {"binary", std::string("\x00\xff\xfe{", 4), 0},
        {"array at the top", "[]", 0},
        {"no list", R"({"nextId": 3})", 0},
        {"list of the wrong type", R"({"notifications": 5})", 0},
        {"bad entries are skipped", R"({"notifications": [5, {"id": "x"}, )" + good +
                                        R"(, {"id": 3, "channel": "c", "title": "t", "text": "x", "fireTime": "yesterday"}]})",
         1},
    };
    const auto dir = FreshDir("corrupt");
    for (const auto& c : cases) {
        // Adds the case name to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.name);
        const auto path = dir / "notifications.json";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        const NotificationStore store(path.string());
        NotificationStore::Contents loaded;
        ASSERT_NO_THROW(loaded = store.Load());
        EXPECT_EQ(loaded.entries.size(), c.entries);
        // The surviving entry has id 2, so with one entry the next id must be at least 3 even
        // though the file gives none. With no entries it just has to be positive.
        EXPECT_GT(loaded.nextId, 2 * static_cast<int>(c.entries)) << "ids are never reused";
    }
    // A file that was never written, as on a first run, is treated like an empty one.
    EXPECT_TRUE(NotificationStore((dir / "missing.json").string()).Load().entries.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
