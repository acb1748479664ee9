/*
 * Stores files through POSIX calls so that a replaced file holds either its old contents or its
 * new ones, whole. Replace fills a temporary beside the target, flushes it, renames it over the
 * target and then syncs the folder; RemoveStaleTemporaries later clears, by name alone, what an
 * interrupted write left. Append and OpenEmptied both go through OpenForAppend, so its checks hold
 * for the two of them. Failed reads, writes and renames throw std::system_error, while OpenEmptied
 * answers null and the two folder calls stay quiet.
 */
#include "platform/PosixFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace platform {

namespace {

// errno is read here, so nothing that may change it can come between the failed call and this one;
// where a close must come first, as in OpenForAppend, errno is saved and thrown separately.
[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyz";

// Unpredictable, so nobody can lay a file in the temporary's way ahead of time; O_EXCL refuses
// whatever stands there anyway.
std::string TemporaryLetters() {
    uint8_t random[PosixFileStore::kTemporaryLetters] = {};
    if (::getentropy(random, sizeof random) != 0) {
        static std::atomic<uint64_t> counter{0};
        // Without system randomness, the process id, a counter and the clock are mixed; the
        // counter tells apart two calls made in the same tick.
        uint64_t mixed = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^ ++counter ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (uint8_t& byte : random) {
            byte = static_cast<uint8_t>(mixed);
            mixed = mixed >> 8 | mixed << 56;
        }
    }
    std::string letters;
    // A byte of 46 gives 46 % 36 = 10, the letter a.
    for (const uint8_t byte : random) letters += kLetters[byte % kLetters.size()];
    return letters;
}

// A bare name such as save.dat has an empty parent; "." names the same folder in a form SyncFolder
// can open.
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Closes the descriptor and removes the temporary file unless the write went all the way through.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        // Only a name someone else took is worth another go.
        for (int attempt = 0;; ++attempt) {
            // Beside the target, because rename works only within one file system.
            path_ = target + std::string(PosixFileStore::kTemporaryMark) + TemporaryLetters();
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd_ >= 0) break;
            // Nine tries at most, attempts 0 to 8. A throw here skips the destructor, and there is
            // no file of ours to remove yet.
            if (errno != EEXIST || attempt >= 8) ThrowErrno("Cannot create " + path_);
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::span<const uint8_t> bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ThrowErrno("Cannot write " + path_);
            done += static_cast<size_t>(n);
        }
        // The data must reach the disk before the rename, or a crash could leave the target's name
        // on a file with missing contents.
        if (::fsync(fd_) != 0) ThrowErrno("Cannot flush " + path_);
        const int fd = fd_;
        // Cleared before the close, so the destructor cannot close the same number again if this
        // close reports an error.
        fd_ = -1;
        if (::close(fd) != 0) ThrowErrno("Cannot close " + path_);
    }
    void RenameOver(const std::string& target) {
        if (::rename(path_.c_str(), target.c_str()) != 0) ThrowErrno("Cannot replace " + target);
        committed_ = true;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace

// If Write or RenameOver throws, the destructor removes the temporary and the old file stays as it
// was. The result is a new file, with mode 0644 cut by the umask whatever mode the old one had.
void PosixFileStore::Replace(const std::string& path, std::span<const uint8_t> bytes) {
    TemporaryFile temporary(path);
    temporary.Write(bytes);
    temporary.RenameOver(path);
    SyncFolder(FolderOf(path));
}

int PosixFileStore::OpenForAppend(const std::string& path) {
    // Not blocking, so a pipe standing at the path cannot hold the game up before it is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) ThrowErrno("Cannot open " + path);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "Cannot open " + path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "Cannot open " + path + ": not a regular file");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void PosixFileStore::Append(const std::string& path, std::string_view bytes) {
    const int fd = OpenForAppend(path);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO is reported; going round again could
            // loop forever.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "Cannot write " + path);
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ThrowErrno("Cannot close " + path);
}

std::FILE* PosixFileStore::OpenEmptied(const std::string& path) {
    int fd = -1;
    try {
        fd = OpenForAppend(path);
    } catch (const std::exception&) {
        return nullptr;
    }
    // Emptied only once it is known to be a regular file of our own.
    std::FILE* file = nullptr;
    // Once fdopen succeeds the FILE owns the descriptor and fclose closes both; until then it must
    // be closed here.
    if (::ftruncate(fd, 0) != 0 || !(file = ::fdopen(fd, "a"))) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

// Unlike OpenForAppend, this follows links. A result longer than limit tells the caller the file
// is too big: with a limit of 100, a 100-byte file comes back whole after one more read finds its
// end, and a longer one comes back with more than 100 bytes.
std::vector<uint8_t> PosixFileStore::Read(const std::string& path, size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowErrno("Cannot open " + path);
    std::vector<uint8_t> bytes;
    try {
        struct stat info {};
        if (::fstat(fd, &info) != 0) ThrowErrno("Cannot open " + path);
        if (!S_ISREG(info.st_mode))
            throw std::system_error(std::make_error_code(std::errc::is_a_directory),
                                    "Cannot open " + path + " as a file");
        // Read up to one chunk past the limit; the size on record is only a hint.
        uint8_t chunk[64 * 1024];
        while (bytes.size() <= limit) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowErrno("Cannot read " + path);
            if (n == 0) break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return bytes;
}

void PosixFileStore::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("Cannot rename " + from);
}

// Makes a rename last through a crash where the system allows it; a folder that cannot be opened
// or synced is passed over.
void PosixFileStore::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Accepts save.dat.tmp-0a1b2c3d, but not .tmp-0a1b2c3d, which has no target name before the mark.
// The last mark counts, so a target whose own name holds one still works.
bool PosixFileStore::IsTemporaryName(std::string_view fileName) {
    const size_t mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view letters = fileName.substr(mark + kTemporaryMark.size());
    return letters.size() == kTemporaryLetters && letters.find_first_not_of(kLetters) == std::string_view::npos;
}

// Call this while no Replace is under way in the folder, since a temporary still being written
// matches too. A folder that cannot be listed ends the loop without an error.
void PosixFileStore::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryName(name)) continue;
        // unlink removes a link itself, never what it points at, and leaves folders alone.
        if (::unlink(it->path().c_str()) == 0) engine::Log::Debug("Removed " + it->path().string() + ", left by a write that never finished");
    }
}

}  // namespace platform
