/*
 * Checks how the headless mode reads its input: script text, a script stream and command-line
 * flags. Script::Parse turns a whole text into commands and throws at a bad line, while
 * ScriptRunner::RunStream reads and runs a stream line by line against a frame sink. CountingSink
 * stands in for the game there, so the tests can tell how many frames had run when a dump was
 * asked for.
 */
#include <gtest/gtest.h>

#include "platform/headless/LaunchOptions.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptRunner.h"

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
    ASSERT_EQ(s.Commands().size(), 18u);
    // The quotes are gone and the spaces inside them kept, so a quoted path with spaces is still a
    // single word.
    EXPECT_EQ(s.Commands()[16].words[0], "Canvas/BuilderPanel(Clone)/CategoryPanel - Gardening");
    EXPECT_EQ(s.Commands()[17].words, (std::vector<std::string>{"A B", "C"}));
    EXPECT_EQ(s.Commands()[0].line, 3);
    EXPECT_EQ(s.Commands()[3].words[0], "Canvas/BuildButton");
    // Text and number arguments land in separate lists, so the 1 that ends this line is
    // numbers[0], not a third word.
    EXPECT_EQ(s.Commands()[8].words, (std::vector<std::string>{"A", "B/C"}));
    EXPECT_DOUBLE_EQ(s.Commands()[8].numbers[0], 1);
    EXPECT_DOUBLE_EQ(s.Commands()[12].numbers[0], -100);
}

TEST(ScriptTest, BadLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* message;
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
    };
    for (const auto& c : cases) {
        // A text that parses without throwing reaches ADD_FAILURE, so a case cannot pass by being
        // accepted.
        try {
            Script::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(LaunchOptionsTest, ReadsEveryFlagAndRefusesBadOnes) {
    const LaunchOptions o = LaunchOptions::Parse({"--headless", "--data-dir", "/tmp/farm", "--lang", "ru", "--now",
                                                  "2026-01-01T10:00:00.5", "--dt", "0.02", "--frames", "60", "--script",
                                                  "s.txt", "--dump-state", "d.json", "--size", "800x480", "--seed", "7",
                                                  "--screenshot", "x.png"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.dataDir, "/tmp/farm");
    EXPECT_EQ(*o.lang, "ru");
    // The fraction is written out to seven digits, so .5 comes back as .5000000.
    EXPECT_EQ(o.now->ToString(), "2026-01-01T10:00:00.5000000");
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(*o.frames, 60);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(*o.screenshot, "x.png");
    // Covers an unsupported language, a missing value, values of the wrong form, a zero time step,
    // an unknown flag and a negative count.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--lang", "de"}, {"--frames"}, {"--frames", "ten"}, {"--size", "800"}, {"--now", "yesterday"},
             {"--dt", "0"}, {"--fast"}, {"--frames", "-3"}})
        EXPECT_THROW(LaunchOptions::Parse(bad), UsageError) << bad[0];
}

namespace {
// Counts frames and notes how many had run at each dump.
class CountingSink final : public platform::FrameSink {
public:
    // Returns true after each frame, so the sink itself gives the runner no reason to stop.
    bool RunFrame(const std::vector<engine::Touch>&) override { return ++frames, true; }
    void Pause(bool) override {}
    void Screenshot(const std::string&) override {}
    // Stores the count at the moment of the call, which shows the order of frames and dumps.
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
        // The runner is built on an empty script, so the commands it runs here come from the
        // stream.
        platform::ScriptRunner runner(none, sink, 720);
        std::istringstream in("frames 3\ndump a\n# later\nframes 2\ndump b\nquit\nframes 5\n");
        runner.RunStream(in, std::nullopt);
        // Dump a comes after 3 frames and dump b after 3 + 2 = 5; had quit not stopped the
        // reading, the last line would bring the total to 10.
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
            EXPECT_STREQ(e.what(), "script line 3: tap takes 2 arguments, got 1");
        }
        EXPECT_EQ(sink.frames, 2);
        EXPECT_EQ(sink.dumps.size(), 1u);
    }
    {
        CountingSink sink;
        const Script none;
        platform::ScriptRunner runner(none, sink, 720);
        std::istringstream in("frames 10\ndump a\n");
        // The cap of 4 falls inside the 10 frames of the first line, so the run ends before the
        // dump is reached.
        runner.RunStream(in, 4);  // --frames still caps the run
        EXPECT_EQ(sink.frames, 4);
        EXPECT_TRUE(sink.dumps.empty()) << "nothing after the last frame";
    }
}
