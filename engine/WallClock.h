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
    static DateTime Now();
    static void Shift(double seconds);
    static void OnFrame(double gameSeconds);
    static Mode CurrentMode() { return mode_; }

private:
    static inline Mode mode_ = Mode::RealTime;
    static inline DateTime base_{};
    static inline double gameSeconds_ = 0;  // kept apart so per-frame rounding never adds up
    static inline std::chrono::steady_clock::time_point realStart_{};
};

}  // namespace engine
