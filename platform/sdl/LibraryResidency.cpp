/*
 * Reads the kernel's text files under /proc/self afresh on each call, so no state is kept, and a
 * file that cannot be opened gives 0.
 */
#include "platform/sdl/LibraryResidency.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#endif

namespace platform {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

size_t LibraryResidency::Release(std::string_view name) {
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    size_t released = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        // %n is not counted in sscanf's result, so a pathAt still 0 shows that the line broke off
        // early. An anonymous mapping passes with an empty path and is skipped below.
        int pathAt = 0;
        // "begin-end perms offset dev inode path"
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &begin, &end, perms, &pathAt) < 3 || pathAt <= 0) continue;
        std::string_view path(line + pathAt);
        if (!path.empty() && path.back() == '\n') path.remove_suffix(1);
        if (std::string_view(perms) != "r-xp" || path.empty() || path[0] != '/' || path.find(name) == std::string_view::npos)
            continue;
        // Counts the mapping's whole size, resident or not: 1000-3000 in hex is 8192 bytes and
        // adds 8. A refused madvise adds nothing.
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0) released += (end - begin) / 1024;
    }
    std::fclose(maps);
    return released;
}

size_t LibraryResidency::ResidentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    // statm counts pages: 2560 resident pages of 4096 bytes give 10240 kB.
    return read == 2 ? resident * size_t(sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

#else

size_t LibraryResidency::Release(std::string_view) { return 0; }
size_t LibraryResidency::ResidentKb() { return 0; }

#endif

}  // namespace platform
