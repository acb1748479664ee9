#pragma once
#include <string>

namespace platform {

// One game per data folder. Two games on one folder would each load the farm and write their own
// over the other's, so the window and headless runs take this lock before the log is opened or
// anything in the folder is read or written, and hold it for the whole run.
//
// The lock is an advisory flock on the file kFileName in the folder, created if missing and never
// deleted (deleting it would let a third game lock a new file while the first still holds the
// old one). The kernel lets it go when the process ends, however it ends.
class DataFolderLock {
public:
    enum class Outcome {
        Held,           // this game has the folder
        HeldElsewhere,  // another game has it: this one must not start
        Unavailable,    // no lock could be taken (a read-only folder, a link at the lock file)
    };

    // Tries once, without waiting; the folder must exist.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome Result() const { return outcome_; }
    // Why the lock is Unavailable.
    const std::string& Error() const { return error_; }

    // What a second game on the folder tells the player.
    static std::string HeldElsewhereMessage(const std::string& folder);

    static constexpr const char* kFileName = "oatvale.lock";

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string error_;
};

}  // namespace platform
