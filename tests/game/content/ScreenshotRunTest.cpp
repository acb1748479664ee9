// Screenshots of the real executable: headless through the offscreen renderer, and in a window
// under a virtual X display.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderShowcase.h"
#include "scenario/GameProcess.h"
#ifdef OATVALE_HAS_WINDOW
#include "platform/sdl/PngFile.h"
#endif

namespace fs = std::filesystem;

namespace {

#ifdef OATVALE_HAS_WINDOW
// The background colour for Measure: a pixel equal to it does not count as changed.
const uint8_t kSky[3] = {140, 199, 237};

// The farm's terrain fills the view; the grid's two greens are there.
void ExpectFarmPicture(const std::string& path, int width, int height) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    // A fatal assertion leaves only this helper, so the calling test carries on after an
    // unreadable picture.
    ASSERT_TRUE(platform::PngFile::Read(path, w, h, rgba, error)) << error;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    const auto stats = rendertest::Measure(rgba, kSky);
    // More than 80 percent must differ from the sky: at 640 x 360 that is over 184320 of 230400
    // pixels.
    EXPECT_GT(stats.changedPixels, stats.pixels * 8 / 10);
    EXPECT_GT(stats.distinctColors, 200u);
    size_t green = 0;
    // Bytes are widened to int before the sum, so adding 30 or 60 cannot wrap. The sky colour is
    // not counted: 199 exceeds 140 + 30 but not 237 + 60.
    for (size_t i = 0; i < rgba.size(); i += 4) green += rgba[i + 1] > rgba[i] + 30 && rgba[i + 1] > rgba[i + 2] + 60;
    // Four bytes make a pixel, so this asks for more than a third of the picture, 76800 pixels at
    // 640 x 360.
    EXPECT_GT(green, rgba.size() / 4 / 3) << "a green farm";
}

bool NoEgl(const scenario::RunResult& r) {
    return r.stderrText.find("cannot start the offscreen renderer") != std::string::npos;
}

TEST(ScreenshotRun, HeadlessFlagAndScriptCommandWritePictures) {
    const std::string dir = scenario::FreshDir("screenshot-headless");
    const std::string flagShot = dir + "/flag.png", scriptShot = dir + "/script.png";
    auto r = scenario::RunGame({"--data-dir", dir, "--size", "640x360", "--frames", "2", "--screenshot", flagShot});
    // Comes before the exit code check, so a machine without EGL skips the test instead of failing
    // it.
    if (NoEgl(r)) GTEST_SKIP() << "no EGL: " << r.stderrText;
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ExpectFarmPicture(flagShot, 640, 360);

    scenario::WriteFile(dir + "/script.txt", "frames 2\nscreenshot " + scriptShot + "\nframes 1\n");
    r = scenario::RunGame({"--data-dir", dir, "--script", dir + "/script.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // This run passes no size, so the picture is expected at 1280 x 720.
    ExpectFarmPicture(scriptShot, 1280, 720);

    // A picture that cannot be written fails the run, with the reason.
    r = scenario::RunGame({"--data-dir", dir, "--screenshot", "/nonexistent-dir/x.png"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("screenshot /nonexistent-dir/x.png"), std::string::npos) << r.stderrText;
}

TEST(ScreenshotRun, WindowUnderAVirtualDisplayReadsBackItsFrame) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "no xvfb-run";
    const std::string dir = scenario::FreshDir("screenshot-window");
    const std::string shot = dir + "/window.png";
    // The -a option picks a free display number, so parallel runs do not collide.
    const auto r = scenario::Run("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1280x720x24", OATVALE_BIN, "--data-dir",
                                                       dir, "--frames", "3", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ExpectFarmPicture(shot, 1280, 720);
}
#endif

}  // namespace
