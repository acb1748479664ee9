#pragma once
#include <optional>

namespace oatvale {

// When the farm's changes are written during play. The rule: a change is saved once play has
// been quiet for 2 s after the last change, yet never later than 8 s after the first unsaved one,
// and never sooner than 5 s after the last save. So a kill loses at most 8 s of play, a busy
// player costs one save per 5 s at most, and a burst of taps (a sale, a row of plantings) is one
// save. Times are game seconds.
class AutosaveSchedule {
public:
    static constexpr double kQuietSeconds = 2;
    static constexpr double kLongestWaitSeconds = 8;
    static constexpr double kShortestGapSeconds = 5;
    // In a battle the farm changes all the time: it is saved every 10 s, counted from the battle's
    // start or the last save, whichever came later, so a kill loses at most 10 s of the fight.
    static constexpr double kBattleSaveSeconds = 10;

    void OnChanged(double now);
    // Any save, whatever made it: it wrote every change noted so far.
    void OnSaved(double now);
    bool HasUnsavedChanges() const { return firstUnsaved.has_value(); }
    bool IsDue(double now) const;
    bool IsBattleSaveDue(double now, double battleStart) const;

private:
    std::optional<double> firstUnsaved;
    double lastChange = 0;
    std::optional<double> lastSave;
};

}  // namespace oatvale
