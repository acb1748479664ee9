/*
 * Checks when AutosaveSchedule reports a save as due, both for ordinary changes and during a
 * battle. Times are plain seconds handed in by the tests, so nothing waits on a real clock. The
 * schedule only answers questions: a save exists for it once OnSaved is called.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/session/AutosaveSchedule.h"

using namespace oatvale;

namespace {

// The first moment the save comes due after the given saves and changes, found by stepping in
// frames of 1/60 s; nothing within a minute of game time answers nullopt.
std::optional<double> FirstDue(const std::vector<double>& saves, const std::vector<double>& changes) {
    AutosaveSchedule schedule;
    // Saves are reported before the first frame, so a save at 10 is already known while now is
    // still 0.
    for (double at : saves) schedule.OnSaved(at);
    double now = 0;
    size_t next = 0;
    // The time is worked out from the frame number, not summed up, so rounding errors do not pile
    // up.
    for (int frame = 0; frame < 60 * 60; ++frame, now = frame / 60.0) {
        while (next < changes.size() && changes[next] <= now) schedule.OnChanged(changes[next++]);
        if (schedule.IsDue(now)) return now;
    }
    return std::nullopt;
}

TEST(AutosaveScheduleTest, ASaveComesAfterAQuietSpellWithinTheLongestWaitAndNeverTooSoon) {
    std::vector<double> everySecond;
    for (int s = 0; s < 30; ++s) everySecond.push_back(s);
    // A lone change at 1 is due 2 s later, at 3. Changes in every second from 0 are due at 8,
    // counted from the first. After a save at 10, a change at 10.5 would be quiet by 12.5, but the
    // 5 s gap holds it until 15.
    const struct {
        const char* name;
        std::vector<double> saves;
        std::vector<double> changes;
        std::optional<double> due;
    } cases[] = {
        {"nothing changed", {}, {}, std::nullopt},
        {"one change, quiet after it", {}, {1}, 3},
        {"a burst of taps is one save after the last", {}, {1, 1.5, 2.5}, 4.5},
        {"a player busy every second waits no longer than the longest wait", {}, everySecond, 8},
        {"a change just after a save waits for the gap", {10}, {10.5}, 15},
        {"a change long after a save needs only the quiet spell", {10}, {30}, 32},
    };
    for (const auto& c : cases) {
        const std::optional<double> due = FirstDue(c.saves, c.changes);
        ASSERT_EQ(due.has_value(), c.due.has_value()) << c.name;
        // FirstDue sees only whole frames, so it may answer up to one frame late.
        if (due) EXPECT_NEAR(*due, *c.due, 1.0 / 60) << c.name;
    }
}

TEST(AutosaveScheduleTest, ASaveOfAnyKindTakesTheChangesWithIt) {
    AutosaveSchedule schedule;
    schedule.OnChanged(1);
    EXPECT_TRUE(schedule.HasUnsavedChanges());
    schedule.OnSaved(2);  // a pause, or a battle's end
    EXPECT_FALSE(schedule.HasUnsavedChanges());
    // Long past the wait for the change at 1, yet nothing is left to save.
    EXPECT_FALSE(schedule.IsDue(100));
}

// In a battle: 10 s after the later of its start and the last save, changes or not.
TEST(AutosaveScheduleTest, ABattleIsSavedEveryTenSecondsFromItsStartOrTheLastSave) {
    // With a save at 20 and a start at 100, the count runs from 100, so 109.9 is too early. With a
    // save at 104, 113 is 13 s into the battle but only 9 s after the save.
    const struct {
        const char* name;
        std::optional<double> lastSave;
        double battleStart, now;
        bool due;
    } cases[] = {
        {"never saved, just started", std::nullopt, 100, 100, false},
        {"never saved, ten seconds in", std::nullopt, 100, 110, true},
        {"saved long before the battle", 20, 100, 109.9, false},
        {"saved in the battle", 104, 100, 113, false},
        {"ten seconds after a save in the battle", 104, 100, 114, true},
    };
    for (const auto& c : cases) {
        AutosaveSchedule schedule;
        if (c.lastSave) schedule.OnSaved(*c.lastSave);
        EXPECT_EQ(schedule.IsBattleSaveDue(c.now, c.battleStart), c.due) << c.name;
    }
}

}  // namespace
