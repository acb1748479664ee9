/*
 * Checks the argument list that NotifySendCommand builds to show a notification and the way it
 * reads an id out of printed text. Both tests work on strings alone, so no desktop notification is
 * sent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/notifications/NotifySendCommand.h"

using namespace oatvale;

namespace {

TEST(NotifySendCommandTest, TitleAndTextAreDataAfterTheEndOfOptions) {
    // Each of these would change meaning if parsed as an option or by a shell. They must come out
    // as single, unaltered arguments behind "--".
    const std::string hostile[] = {"Time to collect!", "--help", "-u critical", "$(rm -rf ~); `reboot` | cat > /tmp/x",
                                   "a\nb 'c' \"d\""};
    for (const auto& text : hostile) {
        SCOPED_TRACE(text);
        engine::LocalNotification n;
        n.Title = text;
        n.Text = text + " is ready";
        n.SmallIcon = "app_icons";
        n.LargeIcon = "app_iconl";
        engine::NotificationChannel channel;
        // Even a High channel is expected to give urgency normal, not critical.
        channel.ChannelImportance = engine::NotificationChannel::Importance::High;
        const auto argv = NotifySendCommand::Show(n, &channel);
        const std::vector<std::string> expected = {"notify-send",
                                                   "--app-name=Oatvale",
                                                   "--urgency=normal",
                                                   "--icon=app_icons",
                                                   "--hint=string:image-path:app_iconl",
                                                   "--print-id",
                                                   "--",
                                                   text,
                                                   text + " is ready"};
        EXPECT_EQ(argv, expected);
    }
}

TEST(NotifySendCommandTest, OnlyPlainNumbersAreDesktopIds) {
    // Surrounding whitespace is accepted, inner whitespace is not. The largest uint32_t passes,
    // while 4294967296 is refused instead of wrapping round to 0, which is no id either.
    const std::pair<std::string, std::optional<uint32_t>> cases[] = {
        {"42\n", 42u}, {"  7 ", 7u}, {"4294967295", 4294967295u}, {"", std::nullopt}, {"0", std::nullopt},
        {"4294967296", std::nullopt}, {"12 34", std::nullopt}, {"-5", std::nullopt}, {"5; rm", std::nullopt},
    };
    for (const auto& [output, id] : cases) EXPECT_EQ(NotifySendCommand::ParseId(output), id) << output;
    // Type and number share one argument.
    EXPECT_EQ(NotifySendCommand::Close(42).back(), "uint32 42");
}

}  // namespace
