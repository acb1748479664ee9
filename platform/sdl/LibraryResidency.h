#pragma once
#include <cstddef>
#include <string_view>

namespace platform {

// Lets go of the pages of a shared library that the process holds only because they were once
// read: Mesa's LLVM is over 100 MB, and loading it (its relocations and symbol tables) and the
// first shader compiles touch half of it, which then counts as this process's resident memory
// for good. Only its code and read-only data are released (the mapping that is executable and
// never writable, so never written: libraries are position-independent); those pages stay in the
// page cache and come back, at the cost of a minor fault, on the next touch. The relocated part
// is the process's own and stays. Linux only; elsewhere nothing is released.
class LibraryResidency {
public:
    // Releases those mappings of every loaded file whose name contains `name`; returns their
    // size in kB (0 when there are none).
    static size_t Release(std::string_view name);
    // The whole process's resident size in kB (0 where it cannot be read).
    static size_t ResidentKb();
};

}  // namespace platform
