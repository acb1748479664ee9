#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace oatvale {

// Puts encoded saves on disk from a thread of its own, so the frame that saves does not wait for
// the disk. Writes run one at a time in the order they were handed over, so a later save is never
// overtaken by an earlier one. A write that fails is noted, never retried; the write function is
// expected to leave the previous file as it was (SerialisationManager::WriteFileReplacing does).
class SaveWriter {
public:
    using WriteFunction = std::function<void(const std::string& path, std::span<const uint8_t> bytes)>;
    // Called on the writer's thread after a failure is noted; may post to the main thread.
    using FailureNotice = std::function<void()>;

    explicit SaveWriter(WriteFunction write, FailureNotice onFailure = {});
    // Writes whatever is still queued, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Enqueue(std::string path, std::vector<uint8_t> bytes);
    // Returns once everything handed over so far is written or has failed.
    void Finish();
    // The reasons of the writes that failed since the last call, oldest first.
    std::vector<std::string> TakeFailures();
    bool Idle() const;

private:
    struct Job {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    void Run();

    WriteFunction write_;
    FailureNotice onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;   // a job was queued, or the writer is to stop
    std::condition_variable done_;   // the queue ran dry
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<std::string> failures_;
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace oatvale
