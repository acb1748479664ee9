#pragma once
#include <chrono>

#include "engine/DateTime.h"

namespace engine {

// The device's local wall clock. Headless runs move it with game time; a window moves it with
// real time. Either way tests can set it or shift it (a player changing the phone's clock).
class WallClock {
public:
    enum class Mode { GameTime, RealTime };

    static void Start(Mode mode, DateTime start);
    // Never beyond DateTime's range: past its end the clock stands still.
    static DateTime Now();
    static void Shift(double seconds);
    // A start or a shift may only set the clock within the years 0001 to 9998, so a run has a year
    // of play before the clock stands still at the end of 9999.
    static DateTime LatestSetting();
    static bool CanStartAt(DateTime start);
    static bool CanShiftBy(double seconds);
    static void OnFrame(double gameSeconds);
    static Mode CurrentMode() { return mode_; }

private:
    static inline Mode mode_ = Mode::RealTime;
    static inline DateTime base_{};
    static inline double gameSeconds_ = 0;  // kept apart so per-frame rounding never adds up
    static inline std::chrono::steady_clock::time_point realStart_{};
};

}  // namespace engine
