/*
 * Tells the time as a base plus what has elapsed since Start, counted from frames or from the
 * steady clock by mode.
 */
#include "engine/WallClock.h"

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
    // A tick is 100 nanoseconds, so one millisecond gives 10,000.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
    return DateTime(base_.Ticks() + ticks);
}

// Moves only the base; elapsed time is kept.
void WallClock::Shift(double seconds) { base_ = base_.AddSeconds(seconds); }

void WallClock::OnFrame(double gameSeconds) {
    if (mode_ == Mode::GameTime) gameSeconds_ += gameSeconds;
}

}  // namespace engine
