#include "platform/DataFolderLock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/PosixFileStore.h"

namespace platform {

DataFolderLock::DataFolderLock(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    try {
        // Not following a link and refusing anything but a regular file, as for every file the
        // game writes there; nothing is ever written into it.
        fd_ = PosixFileStore::OpenForAppend(path);
    } catch (const std::exception& e) {
        error_ = e.what();
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        outcome_ = Outcome::HeldElsewhere;
    } else {
        error_ = "Cannot lock " + path + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string DataFolderLock::HeldElsewhereMessage(const std::string& folder) {
    return "another Oatvale is already running on the data folder " + folder;
}

}  // namespace platform
