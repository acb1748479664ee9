#include "game/save/SaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "tests/engine/FileSizeLimit.h"
#include "tests/game/save/SaveFixture.h"

namespace oatvale::testing {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A disk whose first write can be held until the test lets it go, and where writes of a chosen
// content fail; it keeps what was written, in order.
class HeldDisk {
public:
    // The returned function keeps a pointer to this disk, so the disk must outlive the writer; the
    // tests declare it first, which destroys it last.
    SaveWriter::WriteFunction Function() {
        return [this](const std::string& path, std::span<const uint8_t> bytes) {
            const std::string text(bytes.begin(), bytes.end());
            // exchange() returns the old value, so just one write ever blocks here, and later ones
            // pass straight through.
            if (holdFirst_ && !heldOnce_.exchange(true)) {
                started_.set_value();
                release_.get_future().wait();
            }
            // Thrown before anything is recorded, so a failed write leaves no entry in written_.
            if (text == failing_) throw std::runtime_error("Cannot write " + path + ": disk full");
            std::lock_guard lock(mutex_);
            written_.push_back(path + "=" + text);
        };
    }
    // Call this and FailOn before the first Enqueue: they set plain members that the write
    // function reads without the lock.
    void HoldFirst() { holdFirst_ = true; }
    void WaitUntilHeld() { started_.get_future().wait(); }
    void Release() { release_.set_value(); }
    void FailOn(std::string text) { failing_ = std::move(text); }
    std::vector<std::string> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    bool holdFirst_ = false;
    std::atomic<bool> heldOnce_{false};
    // Each promise works once: a second WaitUntilHeld or Release on the same disk would throw.
    std::promise<void> started_, release_;
    std::string failing_;
    std::mutex mutex_;
    std::vector<std::string> written_;
};

TEST(SaveWriterTest, LaterSavesQueueBehindAWriteUnderWayAndLandInOrder) {
    HeldDisk disk;
    disk.HoldFirst();
    SaveWriter writer(disk.Function());
    writer.Enqueue("a", Bytes("1"));
    // Makes sure write 1 is inside the disk before the others are queued, so they really do meet a
    // write under way.
    disk.WaitUntilHeld();
    // The caller is not held up by the disk.
    writer.Enqueue("a", Bytes("2"));
    writer.Enqueue("b", Bytes("3"));
    writer.Enqueue("a", Bytes("4"));
    EXPECT_FALSE(writer.Idle());
    EXPECT_TRUE(disk.Written().empty());
    disk.Release();
    writer.Finish();
    EXPECT_TRUE(writer.Idle());
    // Both "a=2" and "a=4" are expected: a newer save to the same path does not replace one still
    // queued.
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"a=1", "a=2", "b=3", "a=4"}));
}

TEST(SaveWriterTest, AFailedWriteIsReportedOnceAndTheNextOnesStillGoThrough) {
    HeldDisk disk;
    disk.FailOn("2");
    // Atomic because the callback may run on another thread than the test's.
    std::atomic<int> notices{0};
    SaveWriter writer(disk.Function(), [&] { ++notices; });
    writer.Enqueue("a", Bytes("1"));
    writer.Enqueue("a", Bytes("2"));
    writer.Enqueue("a", Bytes("3"));
    writer.Finish();
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"a=1", "a=3"}));
    EXPECT_EQ(writer.TakeFailures(), (std::vector<std::string>{"Cannot write a: disk full"}));
    // Taking the failures also removes them, so the second call finds none.
    EXPECT_TRUE(writer.TakeFailures().empty());
    EXPECT_EQ(notices.load(), 1);
}

TEST(SaveWriterTest, StoppingWritesWhatIsStillQueued) {
    HeldDisk disk;
    disk.HoldFirst();
    auto writer = std::make_unique<SaveWriter>(disk.Function());
    writer->Enqueue("a", Bytes("1"));
    disk.WaitUntilHeld();
    writer->Enqueue("a", Bytes("2"));
    // Released only once the writer is being stopped.
    auto releaser = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        disk.Release();
    });
    writer.reset();
    releaser.get();
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"a=1", "a=2"}));
}

// Through the save file itself.
class BackgroundSaveTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        SaveFolderTest::TearDown();
        // Drained before the log is cleared, so that anything a leftover task logs is wiped too
        // and cannot show up in the next test.
        engine::MainThreadQueue::Drain();
        engine::Log::Clear();
        engine::Log::SetEcho(true);
    }
    // The coin count tells the saves apart: loading a farm equal to WithCoins(5) proves that the
    // fifth save was the last to land.
    static SaveData WithCoins(int coins) {
        SaveData data = FullFarm();
        data.PlayerProgress->CoinsAmount = coins;
        return data;
    }
};

TEST_F(BackgroundSaveTest, LoadAndTheSaveOnPauseComeAfterEveryBackgroundSave) {
    for (int coins = 1; coins <= 5; ++coins) ASSERT_TRUE(SerialisationManager::SaveInBackground("oatvaleSave", WithCoins(coins)));
    const auto loaded = SerialisationManager::Load("oatvaleSave");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, WithCoins(5));

    SerialisationManager::SaveInBackground("oatvaleSave", WithCoins(6));
    // If Save did not wait for the queued farm with 6 coins, that older write could land
    // afterwards and replace the 7.
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", WithCoins(7)));
    // Read straight from the disk, without waiting for anything.
    const auto onDisk = SerialisationManager::LoadFile(SavePath());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, WithCoins(7));
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(BackgroundSaveTest, AFailedBackgroundWriteIsLoggedAndKeepsThePreviousSave) {
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", WithCoins(1)));
    const std::vector<uint8_t> previous = ReadBytes(SavePath());
    {
        const testing_support::FileSizeLimit diskFull(1);  // the temporary file cannot be written
        SerialisationManager::SaveInBackground("oatvaleSave", WithCoins(2));
        // Waits inside the block, so that the write is attempted while the size limit still holds.
        SerialisationManager::FinishWrites();
    }
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(engine::Log::Errors().front().rfind("Cannot write " + SavePath().string() + ".tmp", 0), 0u)
        << engine::Log::Errors().front();
    EXPECT_EQ(ReadBytes(SavePath()), previous);
    EXPECT_TRUE(SerialisationManager::FirstFailure()) << "the run is to end as a failure";

    // The disk comes back: the next save goes through.
    SerialisationManager::SaveInBackground("oatvaleSave", WithCoins(3));
    EXPECT_EQ(*SerialisationManager::Load("oatvaleSave"), WithCoins(3));
    EXPECT_EQ(engine::Log::Errors().size(), 1u);
}

TEST_F(BackgroundSaveTest, AFailureIsLoggedAtTheNextFrameWithoutAnyoneWaiting) {
    ASSERT_TRUE(SerialisationManager::Save("oatvaleSave", WithCoins(1)));
    {
        const testing_support::FileSizeLimit diskFull(1);
        SerialisationManager::SaveInBackground("oatvaleSave", WithCoins(2));
        // What a frame start does, until the writer has had its go.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The error is logged only once Drain runs the writer's report on this thread, hence the
        // polling; the deadline turns a report that never comes into a failed assertion instead of
        // a hang.
        while (engine::Log::Errors().empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::MainThreadQueue::Drain();
        }
    }
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    EXPECT_NE(engine::Log::Errors().front().find("Cannot write"), std::string::npos);
}

TEST_F(BackgroundSaveTest, ASaveOverAnUnreadableFileKeepsItAsideFirst) {
    WriteBytes(SavePath(), Bytes("not a save"));
    EXPECT_FALSE(SerialisationManager::Load("oatvaleSave"));
    SerialisationManager::SaveInBackground("oatvaleSave", WithCoins(4));
    SerialisationManager::FinishWrites();
    EXPECT_EQ(*SerialisationManager::LoadFile(SavePath()), WithCoins(4));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "saves"))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
            // Counted as well as compared, since the loop alone would pass if no file had been set
            // aside.
            ++aside;
            EXPECT_EQ(ReadBytes(entry.path()), Bytes("not a save"));
        }
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace oatvale::testing
