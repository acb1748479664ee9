/*
 * Runs the game as a separate process and checks the harness's own contract: arguments, script
 * commands, exit codes, stderr, state dumps and the log file. A test takes a directory from
 * FreshDir, starts the game through RunGame with raw arguments or PlayScript with script text,
 * then reads the JSON dump or the captured output. The exit codes asserted here are 0 for a good
 * run, 1 for a run that failed along the way and 2 for bad input refused before the first frame.
 * Fixing --now keeps clock values exact, so tests that compare times must pass it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "scenario/GameProcess.h"

using scenario::PlayScript;
using scenario::RunGame;

TEST(HarnessTest, FramesRunAndTheDumpSaysSo) {
    const std::string dir = scenario::FreshDir("harness-frames");
    const auto r = RunGame({"--data-dir", dir, "--frames", "60", "--now", "2026-01-01T10:00:00", "--dump-state",
                            dir + "/s.json"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const auto dump = nlohmann::json::parse(scenario::ReadFile(dir + "/s.json"));
    EXPECT_EQ(dump["frame"], 60);
    // Sixty frames make one second, so a frame is 1/60 s of game time and the clock in "now" moves
    // by the same amount.
    EXPECT_NEAR(dump["time"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(dump["now"], "2026-01-01T10:00:01.0000000");
    // No --size is passed, so this pins the default screen.
    EXPECT_EQ(dump["screen"], nlohmann::json::array({1280, 720}));
    EXPECT_TRUE(dump["objects"].is_array());
    EXPECT_TRUE(dump["errors"].is_array());
}

TEST(HarnessTest, ScriptCommandsAdvanceTimeAndClock) {
    const std::string dir = scenario::FreshDir("harness-script");
    scenario::RunResult r;
    const auto dump = PlayScript(dir, "frames 10\nwait 1\nclock -30\ntap 5 5\n", {"--now", "2026-01-01T10:00:00"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // "wait 1" runs 60 frames and the tap takes two, while "clock" adds none: 72 in all.
    EXPECT_EQ(dump["frame"], 10 + 60 + 2);
    // 72 frames are 1.2 s, so 10:00:00 + 1.2 s - 30 s gives 09:59:31.2; the first 19 characters
    // leave out the fraction.
    EXPECT_EQ(dump["now"].get<std::string>().substr(0, 19), "2026-01-01T09:59:31");
}

TEST(HarnessTest, BadArgumentsAndScriptsStopBeforeAnyFrameWithExitTwo) {
    const std::string dir = scenario::FreshDir("harness-bad");
    scenario::WriteFile(dir + "/bad.txt", "frames 1\nbogus 1\n");
    scenario::WriteFile(dir + "/endless.txt", "frames 1\nwait 1e18\n");
    // Each case breaks one rule. The size case has both sides within range but 8192 x 8192 =
    // 67,108,864 pixels, above the 33,177,600 of 7680x4320.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--script", dir + "/bad.txt", "--dump-state", dir + "/d.json"}, "script line 2: unknown command 'bogus'\n"},
        {{"--lang", "fr"}, "usage: --lang must be en or ru, got 'fr'\n"},
        {{"--frames"}, "usage: --frames needs a value\n"},
        {{"--script", dir + "/missing.txt"}, "usage: cannot read script " + dir + "/missing.txt\n"},
        {{"--script", dir + "/endless.txt", "--dump-state", dir + "/d.json"},
         "script line 2: wait needs at most 864000 seconds (10 days)\n"},
        {{"--now", "9999-12-31T23:59:59", "--dump-state", dir + "/d.json"},
         "usage: --now must be in the years 0001 to 9998\n"},
        {{"--size", "8192x8192", "--screenshot", dir + "/big.png"},
         "usage: --size must be between 16x16 and 8192x8192, with at most 7680x4320 pixels in all\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        // The whole of stderr is compared, so any extra line printed before the refusal fails the
        // case.
        EXPECT_EQ(r.stderrText, c.message);
    }
    // One check after the loop serves the three cases that name this path.
    EXPECT_FALSE(std::filesystem::exists(dir + "/d.json"));  // nothing ran, nothing was dumped
}

TEST(HarnessTest, ASaveThatCannotBeWrittenFailsTheRunAfterThePause) {
    const std::string dir = scenario::FreshDir("harness-nosave");
    // A plain file takes the folder's name, so no save can be created beneath it.
    scenario::WriteFile(dir + "/saves", "a file where the saves' folder goes\n");
    const auto r = RunGame({"--data-dir", dir, "--frames", "3", "--dump-state", dir + "/s.json"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("the farm could not be saved: "), std::string::npos) << r.stderrText;
    EXPECT_TRUE(std::filesystem::exists(dir + "/s.json")) << "the run still ends as usual";
}

// A file the script asks for and that cannot be written stops the run there; the run still ends
// with the pause, which saves the farm.
TEST(HarnessTest, AnUnwritableDumpOrScreenshotFailsTheRun) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"dump /nonexistent-dir/d.json", "script line 2: cannot write /nonexistent-dir/d.json\n"},
        {"screenshot /nonexistent-dir/x.png",
         "script line 2: screenshot /nonexistent-dir/x.png: cannot write /nonexistent-dir/x.png\n"},
    };
    for (const auto& c : cases) {
        const std::string dir = scenario::FreshDir("harness-unwritable");
        scenario::RunResult r;
        PlayScript(dir, std::string("frames 2\n") + c.line + "\nframes 100\n", {}, &r);
        // Without a renderer the case is passed over with a note instead of failing, and the loop
        // goes on to the next one.
        if (r.stderrText.find("cannot start the offscreen renderer") != std::string::npos ||
            r.stderrText.find("cannot draw pictures") != std::string::npos ||
            r.stderrText.find("this build draws nothing") != std::string::npos) {
            std::cout << "no pictures on this machine: " << c.line << "\n";
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << c.line;
        // Only the end is compared, since other lines may come before the reason.
        EXPECT_TRUE(r.stderrText.ends_with(c.reason)) << r.stderrText;
        EXPECT_TRUE(std::filesystem::exists(scenario::SavePath(dir))) << c.line;
    }
}

TEST(HarnessTest, MissingObjectStopsTheRun) {
    const std::string dir = scenario::FreshDir("harness-noobject");
    scenario::RunResult r;
    PlayScript(dir, "frames 1\ntap-object Canvas/Nowhere\nframes 100\n", {}, &r);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.stderrText.find("script line 2: no object Canvas/Nowhere"), std::string::npos);
}

TEST(HarnessTest, TextWidgetsCarryWhatTheyShowAndTheirDrawnSize) {
    const std::string dir = scenario::FreshDir("harness-texts");
    scenario::RunResult r;
    const auto small = PlayScript(dir, "frames 3\n", {"--now", "2026-01-01T10:00:00", "--size", "800x480", "--lang", "ru"}, &r);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Same directory and same --now as the first run, so the farm it saved is loaded with no time
    // away to credit.
    const auto large = PlayScript(dir, "frames 3\n", {"--now", "2026-01-01T10:00:00", "--size", "1920x1080"}, &r);
    auto find = [](const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
        // A null value stands for "not found"; contains() on it is false, so the ASSERT on "text"
        // stops the test before any key is read.
        return nlohmann::json();
    };
    const auto ru = find(small, "Canvas/BattleStatsPanel/TimeText");
    const auto en = find(large, "Canvas/BattleStatsPanel/TimeText");
    ASSERT_TRUE(ru.contains("text")) << ru;
    EXPECT_EQ(ru["text"], "11 ч 59 мин");
    EXPECT_EQ(en["text"], "11 hrs 59 min");
    EXPECT_GT(ru["fontPx"].get<double>(), 0);
    // The same widget is drawn larger on the larger screen.
    EXPECT_GT(en["fontPx"].get<double>(), ru["fontPx"].get<double>());
    // Objects without a text widget carry neither key.
    EXPECT_FALSE(find(small, "Canvas/BattleStatsPanel").contains("text"));
}

TEST(HarnessTest, HelpPrintsTheUsageAndDeveloperLinesGoToTheLogFile) {
    const auto help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind limited to position 0 is a starts-with test.
    EXPECT_EQ(help.stdoutText.rfind("oatvale [--headless]", 0), 0u) << help.stdoutText;

    const std::string dir = scenario::FreshDir("harness-log");
    const auto r = RunGame({"--data-dir", dir, "--frames", "3", "--now", "2026-01-01T10:00:00"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    const std::string log = scenario::ReadFile(dir + "/oatvale.log");
    // Placing the main house logs its corners: in the file, not on the console.
    EXPECT_NE(log.find("[debug] Left bottom =>"), std::string::npos) << log;
#ifdef NDEBUG
    // Checked only where NDEBUG is defined; other builds may print debug lines to the console.
    EXPECT_EQ(r.stderrText.find("[debug]"), std::string::npos) << r.stderrText;
#endif
}
