/*
 * Runs real programs through PosixProcessLauncher and checks that output comes back only on
 * success.
 */
#include "platform/desktop/PosixProcessLauncher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PosixProcessLauncherTest, ArgumentsReachTheProgramUntouchedByAShell) {
    platform::PosixProcessLauncher launcher;
    // A shell would expand, split or redirect nearly every part of this text.
    const std::string tricky = "$(echo injected); `echo x` | cat > /dev/null && echo 'two' \"words\" *";
    // printf puts its two arguments around a bar, so the output shows each one arrived whole.
    EXPECT_EQ(launcher.Run({"printf", "%s|%s", tricky, "--"}), tricky + "|--");
    EXPECT_EQ(launcher.Run({"false"}), std::nullopt) << "a failing program gives no output";
    EXPECT_EQ(launcher.Run({"oatvale-no-such-program-here"}), std::nullopt);
    EXPECT_EQ(launcher.Run({}), std::nullopt);
}

TEST(PosixProcessLauncherTest, TheProgramReadsNothingAndItsErrorsAreDropped) {
    platform::PosixProcessLauncher launcher;
    // cat would wait on the game's own input were it not /dev/null.
    EXPECT_EQ(launcher.Run({"cat"}), "");
    EXPECT_EQ(launcher.Run({"sh", "-c", "echo out; echo err >&2"}), "out\n");
}

}  // namespace
