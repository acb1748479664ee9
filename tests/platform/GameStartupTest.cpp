// The one start-up, in-process with a headless backend that records what it is asked: the order
// of a whole run and what it leaves, a backend's refusal, the data folder of another game, and a
// hook left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "platform/DataFolderLock.h"
#include "platform/GameStartup.h"
#include "platform/headless/HeadlessBackend.h"
#include "game/ui/ItemToDragController.h"

namespace platform {
namespace {

// Notes each call in a list owned by the test, which must outlive the backend because it is held
// by reference. EngineMade, Open and Close also pass on to the headless backend, so a real start
// can run through.
class RecordingBackend final : public HeadlessBackend {
public:
    RecordingBackend(const LaunchOptions& options, std::vector<std::string>& calls)
        : HeadlessBackend(options, none_), calls_(calls) {}

    void ShowProblem(const std::string& message) override { calls_.push_back("ShowProblem " + message); }
    void BeforeEngine() override { calls_.push_back("BeforeEngine"); }
    std::optional<int> EngineMade(engine::Engine& engine) override {
        calls_.push_back("EngineMade");
        return HeadlessBackend::EngineMade(engine);
    }
    std::optional<int> Open(engine::Engine& engine) override {
        calls_.push_back("Open");
        // Returns before the headless Open is reached, so a refusal leaves that part undone.
        if (refuse) return *refuse;
        const auto result = HeadlessBackend::Open(engine);
        // Runs once the headless Open is through but before the start gets control back, which
        // lets a test disturb the state at exactly that point.
        if (afterOpen) afterOpen();
        return result;
    }
    void Built(engine::Engine&) override { calls_.push_back("Built"); }
    void Saved() override { calls_.push_back("Saved"); }
    void Ended(int code) override { calls_.push_back("Ended " + std::to_string(code)); }
    void Close() override {
        calls_.push_back("Close");
        HeadlessBackend::Close();
    }

    // When set, the exit code Open answers with; an empty value lets the start go on.
    std::optional<int> refuse;
    std::function<void()> afterOpen;

private:
    const std::optional<Script> none_;
    std::vector<std::string>& calls_;
};

class GameStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        // Leftovers under the same id are removed first.
        dir_ = std::filesystem::temp_directory_path() / ("oatvale-startup-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        options_.headless = true;
        options_.dataDir = (dir_ / "data").string();
        options_.seed = 1;
    }
    void TearDown() override {
        // The log lies inside the folder, so it is closed before the folder is deleted.
        engine::Log::CloseFile();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    LaunchOptions options_;
    std::vector<std::string> calls_;
    const std::optional<Script> noScript_;
};

TEST_F(GameStartupTest, ARunAsksTheBackendInOrderAndLeavesTheDumpAndTheLog) {
    options_.frames = 3;
    options_.dumpState = (dir_ / "dump.json").string();
    {
        // The block ends the backend and the start-up object before their results are read.
        RecordingBackend backend(options_, calls_);
        EXPECT_EQ(GameStartup(options_, noScript_, backend).Run(), 0);
    }
    EXPECT_EQ(calls_, (std::vector<std::string>{"BeforeEngine", "EngineMade", "Open", "Built", "Saved", "Ended 0",
                                                 "Close"}));
    std::ifstream in(*options_.dumpState);
    const auto dump = nlohmann::json::parse(in);
    // Equal to the number of frames asked for, so the dump describes the state after the last of
    // them.
    EXPECT_EQ(dump["frame"], 3);
    EXPECT_TRUE(dump.contains("player"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "oatvale.log"));
}

TEST_F(GameStartupTest, ABackendThatCannotOpenEndsTheStartWithItsCodeBeforeTheBuild) {
    RecordingBackend backend(options_, calls_);
    backend.refuse = 1;
    GameStartup startup(options_, noScript_, backend);
    EXPECT_EQ(startup.Start(), 1);
    // Compared before Stop, which may add calls of its own. Built is missing, so the refusal came
    // in time.
    EXPECT_EQ(calls_, (std::vector<std::string>{"BeforeEngine", "EngineMade", "Open"}));
    startup.Stop();
}

TEST_F(GameStartupTest, AFolderAnotherGameHoldsStopsTheStartBeforeTheEngine) {
    std::filesystem::create_directories(dir_ / "data");
    // Plays the other game and keeps the lock until the test ends, so the folder is held during
    // the whole run.
    const DataFolderLock other((dir_ / "data").string());
    ASSERT_EQ(other.Result(), DataFolderLock::Outcome::Held);
    RecordingBackend backend(options_, calls_);
    EXPECT_EQ(GameStartup(options_, noScript_, backend).Run(), 1);
    // Neither BeforeEngine nor Ended appears: the player is told, the backend is closed, and the
    // start goes no further.
    EXPECT_EQ(calls_, (std::vector<std::string>{"ShowProblem " + DataFolderLock::HeldElsewhereMessage(*options_.dataDir),
                                                 "Close"}));
    // The folder belongs to the other game, so not even a log may be written there.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "oatvale.log"));
}

TEST_F(GameStartupTest, AHookLeftOutFailsTheStartNamingItBeforeTheBuild) {
    RecordingBackend backend(options_, calls_);
    // Removing the hook here is late enough that it is not installed again, and early enough to be
    // noticed before the build.
    backend.afterOpen = [] { oatvale::ItemToDragController::SetAnimalFeeder(nullptr); };
    GameStartup startup(options_, noScript_, backend);
    try {
        startup.Start();
        ADD_FAILURE() << "the start went on";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "the game did not install: animal feeder");
    }
    // Built is missing: the gap is reported before the game is put together, not when the hook is
    // first needed.
    EXPECT_EQ(calls_, (std::vector<std::string>{"BeforeEngine", "EngineMade", "Open"}));
    startup.Stop();
}

}  // namespace
}  // namespace platform
