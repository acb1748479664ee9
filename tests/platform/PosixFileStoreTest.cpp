/*
 * Runs PosixFileStore against the real file system, mostly with links, folders and pipes standing
 * where it is about to write. The fixture gives every test its own folder and a victim file that
 * links point at, so a write that followed a link shows up as changed victim text. Files are laid
 * out and checked with plain standard streams rather than through the store, so the store does not
 * vouch for its own results. Failures come in two forms: replacing, appending, reading and
 * renaming throw std::system_error, while opening an emptied file gives a null pointer.
 */
#include "platform/PosixFileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using platform::PosixFileStore;

// A fresh folder per test, with a file elsewhere that the game must never write.
class PosixFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id both go into the folder name, so tests run at the same
        // time in separate processes do not clear each other's files.
        root = fs::temp_directory_path() / ("oatvale-PosixFileStoreTest-" + std::string(info->name()) + "-" +
                                            std::to_string(::getpid()));
        // A killed run with the same process id may have left this folder behind. remove_all
        // accepts a path that does not exist, so the usual first run passes too.
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        victim = root / "elsewhere" / "victim.txt";
        Write(victim, kVictimText);
    }
    void TearDown() override { fs::remove_all(root); }

    // A file that cannot be opened reads as an empty string, with no error. Comparing with text
    // that is not empty therefore also proves that the file exists. Links are followed.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // it, so the bytes are there for the next line of the test.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // Looks only in the folder itself, not below it, and asks the store which names count as
    // temporary. The last test checks that rule against names written out in full.
    static std::vector<std::string> Temporaries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (PosixFileStore::IsTemporaryName(entry.path().filename().string())) names.push_back(entry.path().filename());
        return names;
    }

    static constexpr const char* kVictimText = "not the game's";
    fs::path root, victim;
    PosixFileStore files;
};

TEST_F(PosixFileStoreTest, ReplacingWritesNothingThroughWhatStandsAtOrBesideTheTarget) {
    const struct {
        const char* name;
        std::function<void(const fs::path& target)> lay;
    } cases[] = {
        {"a link at the old temporary name", [&](const fs::path& t) { fs::create_symlink(victim, t.string() + ".tmp"); }},
        {"a link at the target",
         [&](const fs::path& t) {
             // A link cannot be created where a file already stands, so the old target has to go
             // first.
             fs::remove(t);
             fs::create_symlink(victim, t);
         }},
        {"a folder at the old temporary name", [](const fs::path& t) { fs::create_directory(t.string() + ".tmp"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works in a folder named after it, so what one case lays down cannot affect the
        // next.
        const fs::path folder = root / c.name;
        fs::create_directories(folder);
        const fs::path target = folder / "oatvaleSave.oatvale";
        Write(target, "old bytes");
        c.lay(target);

        ASSERT_NO_THROW(files.Replace(target.string(), std::string_view("new bytes")));
        EXPECT_EQ(Read(victim), kVictimText);
        // symlink_status looks at the entry itself. Plain status would follow a link left at the
        // target and report the regular victim file behind it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(Read(target), "new bytes");
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

TEST_F(PosixFileStoreTest, AFailedReplaceKeepsWhatWasThereAndLeavesNoTemporary) {
    {
        SCOPED_TRACE("a file where the folder should be");
        // "blocker" is a regular file, so no path below it can be created or opened, and the
        // replace has to fail before any bytes are written.
        Write(root / "blocker", "old bytes");
        EXPECT_THROW(files.Replace((root / "blocker" / "settings.json").string(), std::string_view("new")),
                     std::system_error);
        EXPECT_EQ(Read(root / "blocker"), "old bytes");
        EXPECT_TRUE(Temporaries(root).empty());
    }
    {
        SCOPED_TRACE("a write broken off midway, with a link at the old temporary name");
        const fs::path folder = root / "saves";
        fs::create_directories(folder);
        const fs::path target = folder / "oatvaleSave.oatvale";
        Write(target, "old bytes");
        fs::create_symlink(victim, target.string() + ".tmp");
        {
            // The limit of 4 is far below the 1000 bytes to be written, so the write fails after
            // it has begun. The inner braces end the limit's life before the checks below.
            const testing_support::FileSizeLimit limit(4);
            EXPECT_THROW(files.Replace(target.string(), std::string(1000, 'x')), std::system_error);
        }
        EXPECT_EQ(Read(target), "old bytes");
        EXPECT_EQ(Read(victim), kVictimText);
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

TEST_F(PosixFileStoreTest, AppendingRefusesLinksAndWhatIsNotARegularFile) {
    // The pipe has no reader, so a plain blocking open for writing would wait for ever. For that
    // case, returning at all is part of what is tested.
    const struct {
        const char* name;
        std::function<void(const fs::path& path)> lay;
    } cases[] = {
        {"a link", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = root / c.name;
        c.lay(path);
        EXPECT_THROW(files.Append(path.string(), "line\n"), std::system_error);
        EXPECT_EQ(Read(victim), kVictimText);
    }
    const fs::path analytics = root / "analytics.jsonl";
    // The first call creates the file and the second adds at its end, so both lines are there in
    // order.
    files.Append(analytics.string(), "a\n");
    files.Append(analytics.string(), "b\n");
    EXPECT_EQ(Read(analytics), "a\nb\n");
}

TEST_F(PosixFileStoreTest, ReadingGivesAWholeRegularFileAndStopsPastTheLimit) {
    Write(root / "short", "12345");
    // The file is exactly as long as the limit, 5 bytes, and comes back whole: the limit itself is
    // still allowed.
    EXPECT_EQ(files.Read((root / "short").string(), 5), (std::vector<uint8_t>{'1', '2', '3', '4', '5'}));
    Write(root / "long", std::string(200 * 1024, 'x'));
    // Passing the limit is not an error. With a limit of 10 and a file of 204800 bytes, the result
    // must hold from 11 to 204799 bytes.
    const size_t longRead = files.Read((root / "long").string(), 10).size();
    EXPECT_GT(longRead, 10u) << "the caller must see that it is too long";
    EXPECT_LT(longRead, 200u * 1024) << "reading stops once past the limit";

    fs::create_directory(root / "folder");
    // Only a fragment of each message is looked for, because std::system_error adds the system's
    // own wording to what().
    const struct {
        const char* name;
        fs::path path;
        const char* message;
    } refused[] = {
        {"missing", root / "missing", "Cannot open "},
        {"a folder", root / "folder", " as a file"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            files.Read(c.path.string(), 100);
            ADD_FAILURE() << "read " << c.path;
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(PosixFileStoreTest, RenamingMovesTheVeryFileOrNamesWhatFailed) {
    Write(root / "from", "bytes");
    files.Rename((root / "from").string(), (root / "to").string());
    EXPECT_FALSE(fs::exists(root / "from"));
    EXPECT_EQ(Read(root / "to"), "bytes");
    try {
        // "from" was moved away by the first rename, so this second one has no source and must
        // fail.
        files.Rename((root / "from").string(), (root / "again").string());
        ADD_FAILURE() << "renamed a missing file";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(e.what()).find("Cannot rename " + (root / "from").string()), std::string::npos);
    }
}

TEST_F(PosixFileStoreTest, OpeningEmptiedRefusesALinkAndEmptiesOnlyARegularFile) {
    fs::create_symlink(victim, root / "link.log");
    EXPECT_EQ(files.OpenEmptied((root / "link.log").string()), nullptr);
    EXPECT_EQ(Read(victim), kVictimText);

    Write(root / "game.log", "the last run's lines");
    std::FILE* file = files.OpenEmptied((root / "game.log").string());
    // Stops the test on a null pointer, which the writes below could not take.
    ASSERT_NE(file, nullptr);
    std::fputs("this run\n", file);
    // Closing flushes the buffered line, so it has to come before the file is read back.
    std::fclose(file);
    EXPECT_EQ(Read(root / "game.log"), "this run\n");
}

TEST_F(PosixFileStoreTest, OnlyTemporariesAreRemovedAsStale) {
    const fs::path folder = root / "saves";
    fs::create_directories(folder);
    // Near misses that must stay: five characters after ".tmp-" instead of eight, no dash part at
    // all, and nothing in front of ".tmp-". The two entries laid below have a name, then ".tmp-",
    // then eight characters.
    const std::string kept[] = {"oatvaleSave.oatvale", "oatvaleSave.oatvale.tmp-short", "oatvaleSave.oatvale.tmp",
                                ".tmp-abcdefgh"};
    for (const std::string& name : kept) Write(folder / name, "keep");
    Write(folder / "oatvaleSave.oatvale.tmp-a1b2c3d4", "left by a killed run");
    fs::create_symlink(victim, folder / "settings.json.tmp-zzzzzzzz");

    files.RemoveStaleTemporaries(folder.string());
    EXPECT_TRUE(Temporaries(folder).empty());
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(Read(victim), kVictimText) << "a link is removed, never what it points at";
}

}  // namespace
