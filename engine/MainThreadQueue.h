#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Continuations posted from worker threads (analytics check, advertising notifications) run here,
// on the main thread, at the start of the next frame.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    static void Drain();
    static size_t Pending();

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::function<void()>> queue_;
};

}  // namespace engine
