// Every file the game writes or reads back goes through the installed engine::FileStore, so the
// store's guarantees (no write through a link, atomic replace) hold for all of them, and a store
// that fails is reported by each user as it should be.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/io/FileStore.h"
#include "game/services/DesktopAnalyticsService.h"
#include "game/services/GameSettings.h"
#include "game/services/notifications/NotificationStore.h"
#include "platform/PosixFileStore.h"
#include "tests/game/save/SaveFixture.h"

namespace oatvale::testing {
namespace {

// Fails every call as a full disk would, keeping the paths it was asked for.
class FullDisk final : public engine::FileStore {
public:
    // The list stays the caller's, while the store itself is handed over to FileStore::Install;
    // the caller can read the list after a case has run without a pointer to the store.
    explicit FullDisk(std::vector<std::string>& asked) : asked_(asked) {}
    void Replace(const std::string& path, std::span<const uint8_t>) override { Refuse(path); }
    void Append(const std::string& path, std::string_view) override { Refuse(path); }
    // Refuses with a null stream instead of an exception, so a caller has to check the result.
    std::FILE* OpenEmptied(const std::string& path) override {
        asked_.push_back(path);
        return nullptr;
    }
    std::vector<uint8_t> Read(const std::string& path, size_t) override { Refuse(path); }
    void Rename(const std::string& from, const std::string&) override { Refuse(from); }
    // This and the next call neither fail nor note a path, so a user may make them without
    // upsetting the exact list of paths expected below.
    void SyncFolder(const std::string&) override {}
    void RemoveStaleTemporaries(const std::string&) override {}

private:
    // noreturn is what lets Read, which must return a vector, end in this call without a return
    // statement.
    [[noreturn]] void Refuse(const std::string& path) {
        asked_.push_back(path);
        throw std::system_error(ENOSPC, std::generic_category(), "Cannot write " + path);
    }
    std::vector<std::string>& asked_;
};

// Only system_error counts as the reported failure; another kind of exception passes through to
// the test.
bool Throws(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::system_error&) {
        return true;
    }
    return false;
}

class FileStoreUseTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        // Read before Configure replaces it, since TearDown has to put this folder back.
        previousFolder = engine::PlatformServices::DataFolder();
        engine::PlatformServices::Configure(root.string(), "en");
    }
    void TearDown() override {
        // The last case leaves a FullDisk installed, so a working store goes back before the base
        // class tidies up.
        engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
        engine::PlatformServices::Configure(previousFolder, "en");
        SaveFolderTest::TearDown();
    }
    std::string previousFolder;
};

TEST_F(FileStoreUseTest, EveryFileGoesThroughTheStoreAndItsFailureIsReported) {
    const std::string save = (root / "saves" / "oatvaleSave.oatvale").string();
    // The action answers true when the failure came in the form that user promises: an exception
    // from saves, loading and settings, false from the notifications, a status from the analytics.
    // The log has only to return.
    const struct {
        const char* name;
        std::function<bool()> failedAsItShould;
        std::string path;
    } cases[] = {
        {"a save", [] { return Throws([] { SerialisationManager::Save("oatvaleSave", FullFarm()); }); }, save},
        {"loading a save that is there", [] { return Throws([] { SerialisationManager::Load("oatvaleSave"); }); }, save},
        {"the settings", [] { return Throws([] { GameSettings().Save(); }); }, (root / "settings.json").string()},
        {"the notifications",
         [this] { return !NotificationStore((root / "notifications.json").string()).Save({}); },
         (root / "notifications.json").string()},
        {"the analytics",
         [this] {
             return DesktopAnalyticsService(root.string()).CheckDependencies() ==
                    AnalyticsDependencyStatus::UnavailablePermission;
         },
         (root / "analytics.jsonl").string()},
        {"the log", [this] { engine::Log::OpenFile((root / "oatvale.log").string()); return true; },
         (root / "oatvale.log").string()},
    };
    // Written while the store still works: the loading case needs a file to be there, and its
    // bytes are what each failed case is compared with.
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", FullFarm()));
    const std::vector<uint8_t> before = ReadBytes(save);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        engine::FileStore::Install(std::make_unique<FullDisk>(asked));
        EXPECT_TRUE(c.failedAsItShould());
        // Comparing whole lists means exactly one request, for this path; a second attempt or a
        // different file fails too.
        EXPECT_EQ(asked, std::vector<std::string>{c.path});
        // Holds for the failed save as well: the earlier save must survive it byte for byte.
        EXPECT_EQ(ReadBytes(save), before);
    }
}

}  // namespace
}  // namespace oatvale::testing
