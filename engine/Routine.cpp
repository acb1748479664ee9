/*
 * Logs what a routine throws, and records in its promise when it is next due, for the scene's
 * routine pass to read.
 */
#include "engine/Routine.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Returning normally takes the routine to its final suspend, where it counts as done.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown error in a routine");
    }
}

void WaitFrames::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Frames;
    h.promise().resumeFrame = Time::FrameCount() + frames;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().resumeAt = Time::TimeSinceStart() + seconds;
}

}  // namespace engine
