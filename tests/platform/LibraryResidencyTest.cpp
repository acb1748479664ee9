/*
 * Maps temporary files into this process and checks which of their pages LibraryResidency::Release
 * lets go, as seen in the kernel's page tables. One file is mapped both as code and as writable
 * memory, and a second file under another name serves as the control. Pages are touched so that
 * they are present, released by name, then counted and read again.
 */
#include <gtest/gtest.h>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/LibraryResidency.h"

namespace platform {
namespace {

constexpr size_t kPages = 64;

// Pages of [at, at + pages) present in this process's page tables (bit 63 of /proc/self/pagemap).
size_t PresentPages(const void* at, size_t pages) {
    const long page = sysconf(_SC_PAGESIZE);
    std::FILE* f = std::fopen("/proc/self/pagemap", "rb");
    // A failed open counts as no pages, which the check for all 64 pages before the release turns
    // into a test failure.
    if (!f) return 0;
    std::vector<uint64_t> entries(pages);
    // The file holds one 8-byte entry per virtual page, so with 4096-byte pages address 0x10000 is
    // entry 16, at offset 128.
    std::fseek(f, long(reinterpret_cast<uintptr_t>(at) / uintptr_t(page) * sizeof(uint64_t)), SEEK_SET);
    const size_t read = std::fread(entries.data(), sizeof(uint64_t), pages, f);
    std::fclose(f);
    size_t present = 0;
    for (size_t i = 0; i < read; ++i) present += (entries[i] >> 63) & 1;
    return present;
}

// Owns the file and its descriptor but not the mappings: whoever calls Map must munmap the result.
struct MappedFile {
    std::string path;
    size_t bytes = 0;
    int fd = -1;

    explicit MappedFile(const std::string& name) {
        path = (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".bin")).string();
        bytes = kPages * size_t(sysconf(_SC_PAGESIZE));
        std::ofstream out(path, std::ios::binary);
        for (size_t i = 0; i < bytes; ++i) out.put(char(i * 7));
        out.close();
        fd = open(path.c_str(), O_RDONLY);
    }
    ~MappedFile() {
        if (fd >= 0) close(fd);
        std::filesystem::remove(path);
    }
    uint8_t* Map(int protection) const {
        void* p = mmap(nullptr, bytes, protection, MAP_PRIVATE, fd, 0);
        return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    }
};

unsigned Touch(const uint8_t* p, size_t bytes) {
    unsigned sum = 0;
    // A step of 512 bytes reaches into each page, and the volatile read keeps the compiler from
    // dropping the loads that fault the pages in.
    for (size_t i = 0; i < bytes; i += 512) sum += static_cast<const volatile uint8_t*>(p)[i];
    return sum;
}

// Only the code mapping of a matching file goes; a copy the process wrote to keeps its bytes,
// and what was let go reads the same when touched again.
TEST(LibraryResidencyTest, ReleasesOnlyCleanCodeOfTheNamedFile) {
    const MappedFile library("oatvale-residency-code-"), other("oatvale-residency-other-");
    ASSERT_GE(library.fd, 0);
    uint8_t* code = library.Map(PROT_READ | PROT_EXEC);
    if (!code) GTEST_SKIP() << "the temporary folder cannot hold code";
    uint8_t* written = static_cast<uint8_t*>(mmap(nullptr, library.bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, library.fd, 0));
    uint8_t* unrelated = other.Map(PROT_READ | PROT_EXEC);
    ASSERT_NE(written, MAP_FAILED);
    ASSERT_NE(unrelated, nullptr);
    const unsigned sum = Touch(code, library.bytes);
    // Writing to a private mapping gives its pages copies of their own, whose bytes could not be
    // read back from the file.
    for (size_t i = 0; i < library.bytes; i += 512) written[i] = 0xAB;
    Touch(unrelated, other.bytes);
    ASSERT_EQ(PresentPages(code, kPages), kPages);
    ASSERT_EQ(PresentPages(unrelated, kPages), kPages);

    // Compared in kilobytes: 64 pages of 4096 bytes make 256.
    EXPECT_GE(LibraryResidency::Release("oatvale-residency-code-"), library.bytes / 1024);

    EXPECT_EQ(PresentPages(code, kPages), 0u);
    EXPECT_EQ(PresentPages(unrelated, kPages), kPages);
    EXPECT_EQ(PresentPages(written, kPages), kPages);
    for (size_t i = 0; i < library.bytes; i += 512) ASSERT_EQ(written[i], 0xAB) << i;
    EXPECT_EQ(Touch(code, library.bytes), sum);
    EXPECT_EQ(LibraryResidency::Release("no-such-library-loaded"), 0u);
    EXPECT_GT(LibraryResidency::ResidentKb(), 0u);
    munmap(code, library.bytes);
    munmap(written, library.bytes);
    munmap(unrelated, other.bytes);
}

}  // namespace
}  // namespace platform
#endif
