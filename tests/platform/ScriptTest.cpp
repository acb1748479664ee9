/*
 * Pins down what the script and command line parsers accept, the exact wording of what they
 * refuse, and how a script runs when it arrives line by line. The parsing tests need no engine:
 * text goes in, and either commands or options come out or an exception whose whole message is
 * compared. The streaming tests put a counting sink behind ScriptRunner, so the order of frames
 * and dumps shows which lines were run before the end.
 */
#include <gtest/gtest.h>

#include "platform/LaunchOptions.h"
#include "platform/Script.h"
#include "platform/ScriptRunner.h"

#include <sstream>
#include <utility>

using platform::LaunchOptions;
using platform::Script;
using platform::ScriptError;
using platform::UsageError;

TEST(ScriptTest, ParsesEveryCommandAndSkipsCommentsAndBlanks) {
    const Script s = Script::Parse(
        "# a farm visit\n\nframes 3\nwait 1.5\ntap 10 20\ntap-object Canvas/BuildButton\ndown 1 2\nmove 3 4\nup\n"
        "drag 1 2 3 4 0.5\ndrag-object A B/C 1\npinch 1 2 3 4 5 6 7 8 0.25\npause\nresume\nclock -100\n"
        "dump out.json\nscreenshot out.png\nquit\n"
        "tap-object \"Canvas/BuilderPanel(Clone)/CategoryPanel - Gardening\"\ndrag-object \"A B\" C 2\n");
    // The text has a comment line and a blank line, which give no commands; the other 18 lines
    // give one each. The "quit" at index 15 does not end parsing, so the two quoted lines after it
    // are kept as well.
    ASSERT_EQ(s.Commands().size(), 18u);
    // The quotes are dropped and the spaces between them kept, so the path is one word.
    EXPECT_EQ(s.Commands()[16].words[0], "Canvas/BuilderPanel(Clone)/CategoryPanel - Gardening");
    EXPECT_EQ(s.Commands()[17].words, (std::vector<std::string>{"A B", "C"}));
    EXPECT_EQ(s.Commands()[0].line, 3);
    EXPECT_EQ(s.Commands()[3].words[0], "Canvas/BuildButton");
    EXPECT_EQ(s.Commands()[8].words, (std::vector<std::string>{"A", "B/C"}));
    // Words and numbers are kept in separate lists: the duration is the third argument of
    // "drag-object A B/C 1" but the first number.
    EXPECT_DOUBLE_EQ(s.Commands()[8].numbers[0], 1);
    EXPECT_DOUBLE_EQ(s.Commands()[12].numbers[0], -100);
}

TEST(ScriptTest, BadLinesNameTheirLine) {
    const std::string huge(1'000'000, 'y');
    // Cut at 200 bytes, which fall inside the two-byte letter.
    const std::string wide = std::string(199, 'a') + "\xD1\x8F";
    // The messages are compared whole, so a change to a limit or its wording in the parser must be
    // made here too. In the last case the word is 201 bytes long and the quote ends after 199,
    // because byte 200 is only half of the letter.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"bogus 1", "script line 1: unknown command 'bogus'"},
        {"frames 2\n\ntap 10", "script line 3: tap takes 2 arguments, got 1"},
        {"wait soon", "script line 1: 'soon' is not a number"},
        {"frames 1.5", "script line 1: frames needs a whole number of frames, at least 0"},
        {"frames -1", "script line 1: frames needs a whole number of frames, at least 0"},
        {"wait -2", "script line 1: wait needs seconds, at least 0"},
        {"# ok\nquit now", "script line 2: quit takes 0 arguments, got 1"},
        {"drag 1 2 3 4 -1", "script line 1: drag needs a duration, at least 0"},
        {"tap-object \"Canvas/Bed", "script line 1: a quoted word has no closing quote"},
        // Lines that would run for ever, or move the clock where no date lies.
        {"wait 1e18", "script line 1: wait needs at most 864000 seconds (10 days)"},
        {"drag 1 2 3 4 1e9", "script line 1: drag needs a duration of at most 864000 seconds (10 days)"},
        {"drag-object A B 864000.5", "script line 1: drag-object needs a duration of at most 864000 seconds (10 days)"},
        {"pinch 1 2 3 4 5 6 7 8 1e300", "script line 1: pinch needs a duration of at most 864000 seconds (10 days)"},
        {"frames 1e18", "script line 1: frames needs at most 51840000 frames"},
        {"clock 1e18", "script line 1: clock needs a shift within the years 0001 to 9998"},
        {"clock -4e11", "script line 1: clock needs a shift within the years 0001 to 9998"},
        {"clock inf", "script line 1: 'inf' is not a number"},
        // A reason quotes at most 200 bytes of what was written.
        {huge, "script line 1: unknown command '" + huge.substr(0, 200) + "...'"},
        {"wait " + wide, "script line 1: '" + std::string(199, 'a') + "...' is not a number"},
    };
    for (const auto& c : cases) {
        try {
            Script::Parse(c.text);
            // Shows 80 bytes at most, so the million-byte case does not flood the test output.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const ScriptError& e) {
            // The right side is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // The longest lines that still fit.
    EXPECT_NO_THROW(Script::Parse("wait 864000\nframes 51840000\nclock -3e11\ndrag 1 2 3 4 864000\n"));
}

TEST(LaunchOptionsTest, ReadsEveryFlagAndRefusesBadOnes) {
    const LaunchOptions o = LaunchOptions::Parse({"--headless", "--data-dir", "/tmp/farm", "--lang", "ru", "--now",
                                                  "2026-01-01T10:00:00.5", "--dt", "0.02", "--frames", "60", "--script",
                                                  "s.txt", "--dump-state", "d.json", "--size", "800x480", "--seed", "7",
                                                  "--screenshot", "x.png"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.dataDir, "/tmp/farm");
    EXPECT_EQ(*o.lang, "ru");
    // The fraction ".5" comes back padded to seven digits.
    EXPECT_EQ(o.now->ToString(), "2026-01-01T10:00:00.5000000");
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(*o.frames, 60);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(*o.screenshot, "x.png");
    // Covers values that are unknown, absent, not numbers, incomplete or out of range, and the
    // unknown flag "--fast". The flag is printed when a case is accepted.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--lang", "de"}, {"--frames"}, {"--frames", "ten"}, {"--size", "800"}, {"--now", "yesterday"},
             {"--dt", "0"}, {"--fast"}, {"--frames", "-3"}})
        EXPECT_THROW(LaunchOptions::Parse(bad), UsageError) << bad[0];
}

TEST(LaunchOptionsTest, RefusesRunsThatCouldNotEndOrHoldTheirClock) {
    // The two sizes break different rules. 8192x8192 keeps each side in range but has 67108864
    // pixels against the 33177600 of 7680x4320; 8193x16 has few pixels but one side too long.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--now", "9999-01-01T00:00:00"}, "--now must be in the years 0001 to 9998"},
        {{"--size", "8192x8192"}, "--size must be between 16x16 and 8192x8192, with at most 7680x4320 pixels in all"},
        {{"--size", "8193x16"}, "--size must be between 16x16 and 8192x8192, with at most 7680x4320 pixels in all"},
        {{"--dt", "1e-300"}, "--dt must be from 0.001 to 10 seconds"},
        {{"--frames", "1000000000000"}, "--frames must be at most 51840000"},
        {{"--lang", std::string(5000, 'x')}, "--lang must be en or ru, got '" + std::string(200, 'x') + "...'"},
    };
    for (const auto& c : cases) {
        try {
            LaunchOptions::Parse(c.args);
            ADD_FAILURE() << "accepted: " << c.args[0] << " " << c.args[1].substr(0, 80);
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // The outermost values that are still accepted, down to the last ten-millionth of a second of
    // the year 9998.
    EXPECT_NO_THROW(LaunchOptions::Parse({"--now", "9998-12-31T23:59:59.9999999", "--size", "7680x4320", "--dt",
                                          "0.001", "--frames", "51840000"}));
}

namespace {
// Counts frames and notes how many had run at each dump.
class CountingSink final : public platform::FrameSink {
public:
    // Counts the frame and then returns true whatever happens, so the sink itself never asks for
    // an end.
    bool RunFrame(const std::vector<engine::Touch>&) override { return ++frames, true; }
    void Pause(bool) override {}
    void Screenshot(const std::string&) override {}
    // Storing the count with the path ties each dump to its place among the frames, so one
    // comparison checks both order and number.
    void Dump(const std::string& path) override { dumps.emplace_back(path, frames); }
    double NextFrameSeconds() const override { return 1.0 / 60; }
    int frames = 0;
    std::vector<std::pair<std::string, int>> dumps;
};
}  // namespace

// A script read from a pipe: lines run in turn, quit stops reading, a bad line stops the run at
// that line after the ones before it have run.
TEST(ScriptTest, AStreamedScriptRunsLineByLineUntilQuitOrABadLine) {
    {
        CountingSink sink;
        const Script none;
        // The runner gets an empty script, because its commands come from the stream.
        platform::ScriptRunner runner(none, sink, 720);
        std::istringstream in("frames 3\ndump a\n# later\nframes 2\ndump b\nquit\nframes 5\n");
        runner.RunStream(in, std::nullopt);
        // Dump "b" comes after 3 + 2 = 5 frames. The "frames 5" after quit would have made it 10
        // in all.
        EXPECT_EQ(sink.dumps, (std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 5}}));
        EXPECT_EQ(sink.frames, 5);
        EXPECT_TRUE(runner.Quit());
    }
    {
        CountingSink sink;
        const Script none;
        platform::ScriptRunner runner(none, sink, 720);
        std::istringstream in("frames 2\ndump a\ntap 10\nframes 4\n");
        try {
            runner.RunStream(in, std::nullopt);
            ADD_FAILURE() << "the bad line was accepted";
        } catch (const ScriptError& e) {
            // Lines are counted from the start of the stream, so the bad one is 3 although it is
            // parsed on its own.
            EXPECT_STREQ(e.what(), "script line 3: tap takes 2 arguments, got 1");
        }
        // The two frames before the bad line stay run, and the "frames 4" after it adds nothing.
        EXPECT_EQ(sink.frames, 2);
        EXPECT_EQ(sink.dumps.size(), 1u);
    }
    {
        CountingSink sink;
        const Script none;
        platform::ScriptRunner runner(none, sink, 720);
        std::istringstream in("frames 10\ndump a\n");
        // The cap cuts "frames 10" short at 4, and the dump that follows is left out.
        runner.RunStream(in, 4);  // --frames still caps the run
        EXPECT_EQ(sink.frames, 4);
        EXPECT_TRUE(sink.dumps.empty()) << "nothing after the last frame";
    }
}
