// settings.json: what the guide keeps there survives a save and a load, and a file from before
// the guide loads with the guide not yet seen and the sound setting kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/PlatformServices.h"
#include "game/services/GameSettings.h"

namespace oatvale {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("oatvale-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::PlatformServices::Configure(dir.string(), "en");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& text) { std::ofstream(GameSettings::FilePath()) << text; }

    std::filesystem::path dir;
};

TEST_F(GameSettingsTest, TheGuidesProgressIsKeptBesideTheSound) {
    GameSettings settings;
    settings.muted = true;
    settings.guideStarted = true;
    settings.Save();
    GameSettings loaded = GameSettings::Load();
    EXPECT_TRUE(loaded.muted);
    EXPECT_TRUE(loaded.guideStarted);
    EXPECT_FALSE(loaded.guideDone);

    loaded.guideDone = true;
    loaded.Save();
    EXPECT_TRUE(GameSettings::Load().guideDone);
    EXPECT_TRUE(GameSettings::Load().muted);
}

TEST_F(GameSettingsTest, OlderOrOddFilesLoadWhatTheyCan) {
    struct Case {
        const char* text;
        bool muted, started, done;
    };
    const Case cases[] = {
        {R"({"muted":true})", true, false, false},  // written before the guide
        {R"({"muted":false,"guideStarted":true,"guideDone":"yes"})", false, true, false},
        {"not json", false, false, false},
    };
    for (const Case& c : cases) {
        Write(c.text);
        const GameSettings s = GameSettings::Load();
        EXPECT_EQ(s.muted, c.muted) << c.text;
        EXPECT_EQ(s.guideStarted, c.started) << c.text;
        EXPECT_EQ(s.guideDone, c.done) << c.text;
    }
}

}  // namespace
}  // namespace oatvale
