#include "platform/sdl/LibraryResidency.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#endif

namespace platform {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {
struct Mapping {
    uintptr_t begin = 0, end = 0;
    bool candidate = false;  // private, read-only, of a file whose name matches
    size_t residentKb = 0, writtenKb = 0;
};
}  // namespace

size_t LibraryResidency::Release(std::string_view name) {
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps) return 0;
    std::vector<Mapping> mappings;
    std::string line;
    while (std::getline(smaps, line)) {
        unsigned long begin = 0, end = 0;
        char perms[5] = {};
        int pathAt = 0;
        // "begin-end perms offset dev inode path"; the attribute lines ("Rss:   12 kB") never match.
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &begin, &end, perms, &pathAt) >= 3 && pathAt > 0) {
            Mapping m;
            m.begin = begin;
            m.end = end;
            const std::string_view path = std::string_view(line).substr(size_t(pathAt));
            m.candidate = perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' && !path.empty() && path[0] == '/' &&
                          path.find(name) != std::string_view::npos;
            mappings.push_back(m);
            continue;
        }
        if (mappings.empty()) continue;
        size_t kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %zu kB", &kb) == 1) mappings.back().residentKb = kb;
        // Written pages (the relocated part of a library, made read-only afterwards) are the
        // process's own copies: dropping them would lose them, so such a mapping is kept whole.
        else if (std::sscanf(line.c_str(), "Anonymous: %zu kB", &kb) == 1 ||
                 std::sscanf(line.c_str(), "Private_Dirty: %zu kB", &kb) == 1)
            mappings.back().writtenKb += kb;
    }
    size_t released = 0;
    for (const Mapping& m : mappings) {
        if (!m.candidate || m.writtenKb > 0 || m.residentKb == 0) continue;
        if (madvise(reinterpret_cast<void*>(m.begin), m.end - m.begin, MADV_DONTNEED) == 0) released += m.residentKb;
    }
    return released;
}

size_t LibraryResidency::ResidentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * size_t(sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

#else

size_t LibraryResidency::Release(std::string_view) { return 0; }
size_t LibraryResidency::ResidentKb() { return 0; }

#endif

}  // namespace platform
