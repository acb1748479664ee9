#pragma once
#include <string>
#include <string_view>

#include "engine/io/FileStore.h"

namespace platform {

// The file store over POSIX calls, for the desktop and for the browser, whose file system
// emscripten serves through the same calls (BrowserStorage keeps it between visits).
class PosixFileStore final : public engine::FileStore {
public:
    void Replace(const std::string& path, std::span<const uint8_t> bytes) override;
    using engine::FileStore::Replace;
    void Append(const std::string& path, std::string_view bytes) override;
    std::FILE* OpenEmptied(const std::string& path) override;
    std::vector<uint8_t> Read(const std::string& path, size_t limit) override;
    void Rename(const std::string& from, const std::string& to) override;
    void SyncFolder(const std::string& folder) override;
    void RemoveStaleTemporaries(const std::string& folder) override;

    // Opens path for appending, creating it if missing; the descriptor is the caller's to close.
    // Throws when a link or anything other than a regular file stands there.
    static int OpenForAppend(const std::string& path);
    // Whether a file name is one Replace gives its temporaries.
    static bool IsTemporaryName(std::string_view fileName);

    static constexpr std::string_view kTemporaryMark = ".tmp-";
    static constexpr size_t kTemporaryLetters = 8;
};

}  // namespace platform
