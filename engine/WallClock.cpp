/*
 * Tells the time as a base plus the time elapsed since Start, counted in summed frame seconds or
 * read from the steady clock, depending on the mode. Shift moves only the base, so elapsed time
 * carries on undisturbed. Callers ask CanStartAt or CanShiftBy first, as Start and Shift check
 * nothing.
 */
#include "engine/WallClock.h"

#include <cmath>

namespace engine {

void WallClock::Start(Mode mode, DateTime start) {
    mode_ = mode;
    base_ = start;
    gameSeconds_ = 0;
    realStart_ = std::chrono::steady_clock::now();
}

DateTime WallClock::Now() {
    if (mode_ == Mode::GameTime) return base_.AddSeconds(gameSeconds_);
    const auto elapsed = std::chrono::steady_clock::now() - realStart_;
    // A tick is 100 ns: 1.5 s elapsed gives 15,000,000.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
    return base_.AddTicks(ticks);
}

void WallClock::Shift(double seconds) { base_ = base_.AddSeconds(seconds); }

DateTime WallClock::LatestSetting() { return DateTime(DateTime::FromParts(9999, 1, 1, 0, 0, 0).Ticks() - 1); }

bool WallClock::CanStartAt(DateTime start) { return start <= LatestSetting(); }

bool WallClock::CanShiftBy(double seconds) {
    // In doubles: the saturating sum would hide a shift past either end.
    const double target = static_cast<double>(Now().Ticks()) + seconds * DateTime::kTicksPerSecond;
    return std::isfinite(target) && target >= 0 && target <= static_cast<double>(LatestSetting().Ticks());
}

void WallClock::OnFrame(double gameSeconds) {
    if (mode_ == Mode::GameTime) gameSeconds_ += gameSeconds;
}

}  // namespace engine
