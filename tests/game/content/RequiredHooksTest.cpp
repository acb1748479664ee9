// The hooks the engine calls the game through: the game's registration sets every one, the table
// knows every section the shipped dump has, and a hook left out is named by the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Engine.h"
#include "engine/InterfaceHitTest.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/StateDump.h"
#include "engine/WallClock.h"
#include "engine/ads/AdvertisingService.h"
#include "game/content/GameSetup.h"
#include "game/content/RequiredHooks.h"
#include "game/ui/ItemToDragController.h"
#include "game/ui/UIManager.h"

namespace oatvale {
namespace {

// Gives each test a fresh engine with the game registered on its scene, so a test starts from a
// full set of hooks and takes away what it wants missing.
class RequiredHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("oatvale-hooks-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::PlatformServices::Configure(dir_.string(), "en");
        engine::WallClock::Start(engine::WallClock::Mode::GameTime, engine::DateTime::FromParts(2026, 1, 1, 10, 0, 0));
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Config{1, 1280, 720});
        GameSetup::Register(engine_->GetScene());
    }
    void TearDown() override {
        // Undoes the setup in reverse: the game lets go while the engine and its scene still
        // exist, and the directory goes last.
        GameSetup::Shutdown();
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
};

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& hook : RequiredHooks::All()) names.push_back(hook.name);
    return names;
}

TEST_F(RequiredHooksTest, TheGamesRegistrationSetsEveryHook) {
    EXPECT_EQ(RequiredHooks::Missing(engine_->GetScene()), std::vector<std::string>{});
    EXPECT_NO_THROW(RequiredHooks::Check(engine_->GetScene()));
}

TEST_F(RequiredHooksTest, EverySectionOfTheShippedFarmsDumpIsRequired) {
    // The dump is taken from a built scene that has run three frames, so the sections checked are
    // those of a running farm, not of an empty scene.
    engine_->GetScene().Build();
    for (int i = 0; i < 3; ++i) engine_->RunFrame(1.0 / 60);
    const auto dump = engine::StateDump::Build(engine_->GetScene());
    const std::vector<std::string> names = Names();
    for (const auto& [key, value] : dump.items()) {
        // These keys have no hook in the table, so looking them up would fail the test.
        if (key == "frame" || key == "time" || key == "now" || key == "screen" || key == "objects" || key == "errors")
            continue;  // the engine's own
        // Must match the table's spelling, quotes included: the key grid is looked up as state
        // dump section "grid".
        const std::string name = "state dump section \"" + key + "\"";
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_F(RequiredHooksTest, AHookLeftOutIsNamedByTheCheck) {
    struct Case {
        std::string name;
        std::function<void(engine::Scene&)> leaveOut;
    };
    // Each name is the exact text the check reports, and each function clears just that hook.
    const std::vector<Case> cases = {
        {"scene builder", [](engine::Scene& scene) { scene.SetBuilder(nullptr); }},
        {"interface hit test", [](engine::Scene&) { engine::InterfaceHitTest::SetProvider(nullptr); }},
        {"advertising service", [](engine::Scene&) { engine::AdvertisingService::Install(nullptr); }},
        {"animal feeder", [](engine::Scene&) { ItemToDragController::SetAnimalFeeder(nullptr); }},
        {"level panel initialiser", [](engine::Scene&) { UIManager::Initialisers().initLevelPanel = nullptr; }},
        {"state dump section \"grid\"", [](engine::Scene&) { engine::StateDump::AddSection("grid", nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the hook the previous case cleared; otherwise the second case would report two
        // names and the comparison with a single one would fail.
        GameSetup::Register(engine_->GetScene());
        c.leaveOut(engine_->GetScene());
        EXPECT_EQ(RequiredHooks::Missing(engine_->GetScene()), std::vector<std::string>{c.name});
        try {
            RequiredHooks::Check(engine_->GetScene());
            // Reached only when Check returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "the game did not install: " + c.name);
        }
    }
    // The last case leaves the grid section cleared, so the full set is restored before TearDown.
    GameSetup::Register(engine_->GetScene());
}

}  // namespace
}  // namespace oatvale
