// Preloaded into the game by the crash trials: makes one step of writing the save file fail, as a
// full disk, a dying card or a read-only folder would.
//   OATVALE_FAIL_STEP = open | write | fsync | close | rename
// Only files whose path contains "oatvaleSave" are affected. A failing write first lets half of
// the bytes through, as a disk that fills up midway does.
//   OATVALE_KEEP_SAVES = DIR keeps a copy of every save the game puts in place, as DIR/save-1,
// save-2, ...: the trials' reference run learns each state a save may leave, however close together.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum { kMaxTracked = 64 };
static int tracked[kMaxTracked];
static int trackedCount;

static int Failing(const char* step) {
    const char* wanted = getenv("OATVALE_FAIL_STEP");
    return wanted && strcmp(wanted, step) == 0;
}

static int IsSavePath(const char* path) { return path && strstr(path, "oatvaleSave") != NULL; }

static int IsTracked(int fd) {
    for (int i = 0; i < trackedCount; ++i)
        if (tracked[i] == fd) return 1;
    return 0;
}

static void Untrack(int fd) {
    for (int i = 0; i < trackedCount; ++i)
        if (tracked[i] == fd) tracked[i] = tracked[--trackedCount];
}

static int OpenTracked(int (*real)(const char*, int, ...), const char* path, int flags, mode_t mode) {
    const int writing = (flags & (O_WRONLY | O_RDWR)) != 0;
    if (writing && IsSavePath(path) && Failing("open")) {
        errno = EACCES;
        return -1;
    }
    const int fd = real(path, flags, mode);
    if (fd >= 0 && writing && IsSavePath(path) && trackedCount < kMaxTracked) tracked[trackedCount++] = fd;
    return fd;
}

int open(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return OpenTracked(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    static int (*real)(const char*, int, ...);
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
    }
    return OpenTracked(real, path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static ssize_t (*real)(int, const void*, size_t);
    static int halfWritten;
    if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (IsTracked(fd) && Failing("write")) {
        if (!halfWritten && count > 1) {
            halfWritten = 1;
            return real(fd, buffer, count / 2);
        }
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count);
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    if (IsTracked(fd) && Failing("fsync")) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

int close(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
    const int failing = IsTracked(fd) && Failing("close");
    Untrack(fd);
    const int rc = real(fd);
    if (failing) {
        errno = EIO;
        return -1;
    }
    return rc;
}

// Copied under a temporary name first: a copy only ever appears whole.
static void KeepCopy(int (*realRename)(const char*, const char*), const char* from) {
    static int kept;
    const char* dir = getenv("OATVALE_KEEP_SAVES");
    if (!dir) return;
    char partial[4096], target[4096];
    snprintf(partial, sizeof partial, "%s/.partial", dir);
    snprintf(target, sizeof target, "%s/save-%d", dir, ++kept);
    FILE* in = fopen(from, "rb");
    FILE* out = fopen(partial, "wb");
    char buffer[65536];
    size_t n;
    while (in && out && (n = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, n, out);
    if (in) fclose(in);
    if (out) fclose(out);
    if (in && out) realRename(partial, target);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    if (IsSavePath(to) && strstr(to, ".unreadable-") == NULL) KeepCopy(real, from);
    // Only the rename that puts a new save in place; moving an unreadable one aside is not a write.
    if (IsSavePath(to) && strstr(to, ".unreadable-") == NULL && Failing("rename")) {
        errno = EXDEV;
        return -1;
    }
    return real(from, to);
}
