/*
 * Remembers when unsaved changes began, when the last one came and when the last save was made;
 * both due checks are worked out from these on each call.
 */
#include "game/session/AutosaveSchedule.h"

#include <algorithm>

namespace oatvale {

void AutosaveSchedule::OnChanged(double now) {
    if (!firstUnsaved) firstUnsaved = now;
    lastChange = now;
}

void AutosaveSchedule::OnSaved(double now) {
    firstUnsaved.reset();
    lastSave = now;
}

bool AutosaveSchedule::IsDue(double now) const {
    if (!firstUnsaved) return false;
    double due = std::min(lastChange + kQuietSeconds, *firstUnsaved + kLongestWaitSeconds);
    // Saved at 10 and changed once at 11: quiet gives 13, the gap makes it 15.
    if (lastSave) due = std::max(due, *lastSave + kShortestGapSeconds);
    return now >= due;
}

bool AutosaveSchedule::IsBattleSaveDue(double now, double battleStart) const {
    return now >= std::max(battleStart, lastSave.value_or(battleStart)) + kBattleSaveSeconds;
}

}  // namespace oatvale
