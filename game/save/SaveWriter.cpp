/*
 * Callers hand jobs to one writer thread through a queue guarded by mutex_. Enqueue adds a job and
 * wakes Run, which writes it with the lock released, so callers can queue more meanwhile. Failure
 * texts gather in failures_ until TakeFailures empties it.
 */
#include "game/save/SaveWriter.h"

#include <exception>
#include <utility>

namespace oatvale {

SaveWriter::SaveWriter(WriteFunction write, FailureNotice onFailure)
    : write_(std::move(write)), onFailure_(std::move(onFailure)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined with mutex_ released, because Run needs it to see stopping_ and drain the queue.
    thread_.join();
}

void SaveWriter::Enqueue(std::string path, std::vector<uint8_t> bytes) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(path), std::move(bytes)});
    }
    wake_.notify_one();
}

void SaveWriter::Finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::vector<std::string> SaveWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

bool SaveWriter::Idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !writing_;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Stopping still empties the queue: what was handed over reaches the disk.
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Finish and Idle never mistake an empty queue for
        // a finished write.
        writing_ = true;
        lock.unlock();
        std::string failure;
        try {
            write_(job.path, job.bytes);
        } catch (const std::exception& e) {
            failure = e.what();
            // Empty text means success below, so a failure without a message gets one here.
            if (failure.empty()) failure = "Cannot write " + job.path;
        } catch (...) {
            failure = "Cannot write " + job.path;
        }
        lock.lock();
        writing_ = false;
        const bool failed = !failure.empty();
        if (failed) failures_.push_back(std::move(failure));
        // The failure is already stored, so TakeFailures right after Finish finds it.
        if (queue_.empty()) done_.notify_all();
        if (failed && onFailure_) {
            // Unlocked so the notice can call TakeFailures without deadlocking; Finish may return
            // before it runs.
            lock.unlock();
            onFailure_();
            lock.lock();
        }
    }
}

}  // namespace oatvale
