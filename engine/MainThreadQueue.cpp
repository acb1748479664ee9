/*
 * Hands work from any thread to the thread that calls Drain, in the order it was posted.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

#include "engine/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The work runs outside the lock, so it may call Post itself; what it posts waits for the
        // next Drain.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
