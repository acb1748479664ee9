// The window and the renderer live in a module beside the executable that only runs which draw
// load: what a headless run maps, and what a run says when the module is missing or broken.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "scenario/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// The dynamic loader's account of every library the run maps, on stderr.
scenario::RunResult RunListingLibraries(const std::vector<std::string>& args) {
    setenv("LD_DEBUG", "files", 1);
    auto r = scenario::RunGame(args);
    unsetenv("LD_DEBUG");
    return r;
}

bool Maps(const scenario::RunResult& r, const std::string& library) {
    return r.stderrText.find("file=" + library) != std::string::npos ||
           r.stderrText.find("/" + library) != std::string::npos;
}

TEST(GraphicsModuleTest, OnlyRunsThatDrawLoadTheWindowLibraries) {
    const std::string dir = scenario::FreshDir("graphics-module-maps");
    auto r = RunListingLibraries({"--data-dir", dir, "--frames", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_TRUE(Maps(r, "libstdc++.so")) << "the loader lists what it maps";
    for (const char* library : {"liboatvale_graphics.so", "libSDL2-2.0.so", "libGLESv2.so", "libEGL.so",
                                "libharfbuzz.so", "liboatvale_audio.so"})
        EXPECT_FALSE(Maps(r, library)) << library;

    r = RunListingLibraries({"--data-dir", dir, "--frames", "1", "--screenshot", dir + "/shot.png"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Maps(r, "liboatvale_graphics.so"));
    EXPECT_TRUE(Maps(r, "libSDL2-2.0.so"));
}

// The executable alone in a folder of its own, with whatever stands there for the module.
struct ModuleCase {
    const char* name;
    const char* module;  // what liboatvale_graphics.so is: nothing, a text file, another library
    const char* why;     // words of the error line
};
// Names the case in test listings (its bytes otherwise).
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }

class BrokenGraphicsModuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(BrokenGraphicsModuleTest, AWindowStopsAndHeadlessPicturesAreSkippedWithTheReason) {
    const ModuleCase& c = GetParam();
    const std::string dir = scenario::FreshDir(std::string("graphics-module-") + c.name);
    const fs::path game = fs::path(dir) / "oatvale", module = fs::path(dir) / "liboatvale_graphics.so";
    std::error_code ec;
    fs::create_hard_link(OATVALE_BIN, game, ec);
    if (ec) fs::copy_file(OATVALE_BIN, game);
    if (std::string(c.module) == "text") scenario::WriteFile(module.string(), std::string(100, '#') + " not a library\n");
    if (std::string(c.module) == "sound") fs::copy_file(fs::path(OATVALE_BIN).parent_path() / "liboatvale_audio.so", module);

    auto r = scenario::Run(game.string(), {"--data-dir", dir + "/data", "--frames", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("cannot open a window: "), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find(module.string()), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.why), std::string::npos) << r.stderrText;

    const std::string shot = dir + "/shot.png";
    r = scenario::Run(game.string(), {"--headless", "--data-dir", dir + "/data", "--frames", "1", "--screenshot", shot});
    EXPECT_EQ(r.exitCode, 0) << "the run itself goes on: " << r.stderrText;
    EXPECT_NE(r.stderrText.find("cannot draw pictures: "), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.why), std::string::npos) << r.stderrText;
    EXPECT_NE(r.stderrText.find("screenshot " + shot), std::string::npos) << r.stderrText;
    EXPECT_FALSE(fs::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(Modules, BrokenGraphicsModuleTest,
                         ::testing::Values(ModuleCase{"missing", "none", "No such file"},
                                           ModuleCase{"notALibrary", "text", "invalid ELF header"},
                                           ModuleCase{"anotherLibrary", "sound", "has no OatvaleOpenWindow"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
