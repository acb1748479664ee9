/*
 * Runs FileWriter's Replace and Append against real files and reads the results back from disk.
 * Each test gets its own folder under the system's temporary one, holding a victim file that links
 * laid in the writer's way point to. The tests lay an obstacle at or beside the path, make the
 * call, then compare the bytes of the target and the victim. For Replace they also look for
 * leftover names that FileWriter itself counts as temporary.
 */
#include "engine/FileWriter.h"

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
using engine::FileWriter;

// A fresh folder per test, with a file elsewhere that the game must never write.
class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the same test at once out of each other's folder.
        root = fs::temp_directory_path() / ("oatvale-FileWriterTest-" + std::string(info->name()) + "-" +
                                            std::to_string(::getpid()));
        // A run that ended before TearDown may have left a folder of this name, if its process id
        // comes round again.
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        victim = root / "elsewhere" / "victim.txt";
        Write(victim, kVictimText);
    }
    void TearDown() override { fs::remove_all(root); }

    // Follows links, and gives an empty string for a file that can't be opened as well as for an
    // empty one.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const fs::path& path, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the bytes can be read back on
        // the next line.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static std::vector<std::string> Temporaries(const fs::path& folder) {
        std::vector<std::string> names;
        // Looks at the folder's own entries only, not inside its subfolders.
        for (const auto& entry : fs::directory_iterator(folder))
            if (FileWriter::IsTemporaryName(entry.path().filename().string())) names.push_back(entry.path().filename());
        return names;
    }

    static constexpr const char* kVictimText = "not the game's";
    fs::path root, victim;
};

TEST_F(FileWriterTest, ReplacingWritesNothingThroughWhatStandsAtOrBesideTheTarget) {
    const struct {
        const char* name;
        std::function<void(const fs::path& target)> lay;
    } cases[] = {
        {"a link at the old temporary name", [&](const fs::path& t) { fs::create_symlink(victim, t.string() + ".tmp"); }},
        {"a link at the target",
         [&](const fs::path& t) {
             // A link can't be created over an existing name, so the old file goes first.
             fs::remove(t);
             fs::create_symlink(victim, t);
         }},
        {"a folder at the old temporary name", [](const fs::path& t) { fs::create_directory(t.string() + ".tmp"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / c.name;
        fs::create_directories(folder);
        const fs::path target = folder / "oatvaleSave.oatvale";
        Write(target, "old bytes");
        c.lay(target);

        ASSERT_NO_THROW(FileWriter::Replace(target.string(), std::string_view("new bytes")));
        EXPECT_EQ(Read(victim), kVictimText);
        // Read would follow a link, so the target's own kind is asked for here: a link still
        // standing there fails even if its bytes are right.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(Read(target), "new bytes");
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

TEST_F(FileWriterTest, AFailedReplaceKeepsWhatWasThereAndLeavesNoTemporary) {
    {
        SCOPED_TRACE("a file where the folder should be");
        Write(root / "blocker", "old bytes");
        // The parent of this path is a regular file, so nothing can be created under it.
        EXPECT_THROW(FileWriter::Replace((root / "blocker" / "settings.json").string(), std::string_view("new")),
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
            // The limit holds for the whole process, so the 9 old bytes are laid before it and the
            // block lifts it before the checks. Of the 1000 bytes, at most 4 fit in a file.
            const testing_support::FileSizeLimit limit(4);
            EXPECT_THROW(FileWriter::Replace(target.string(), std::string(1000, 'x')), std::system_error);
        }
        EXPECT_EQ(Read(target), "old bytes");
        EXPECT_EQ(Read(victim), kVictimText);
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

TEST_F(FileWriterTest, AppendingRefusesLinksAndWhatIsNotARegularFile) {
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
        // Opening a pipe without a reader for writing normally blocks, so that case also needs the
        // call to come back at all.
        EXPECT_THROW(FileWriter::Append(path.string(), "line\n"), std::system_error);
        EXPECT_EQ(Read(victim), kVictimText);
    }
    const fs::path analytics = root / "analytics.jsonl";
    // The file doesn't exist yet: the first call creates it, and the second must add to it rather
    // than start it over.
    FileWriter::Append(analytics.string(), "a\n");
    FileWriter::Append(analytics.string(), "b\n");
    EXPECT_EQ(Read(analytics), "a\nb\n");
}

}  // namespace
