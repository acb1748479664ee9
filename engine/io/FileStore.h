#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InstalledService.h"

namespace engine {

// Every file the game writes in its data folder is written here, so that nothing standing at a
// path (a link, a left-over temporary, a pipe) is ever written through. Failures throw a
// std::system_error whose text names what failed and the path ("Cannot create|write|flush|close|
// replace|open|read <path>"). The backend is installed once at start, before any file is touched.
class FileStore : public InstalledService<FileStore> {
public:
    static constexpr const char* kInstalledName = "file store";

    virtual ~FileStore() = default;

    // Writes a fresh temporary beside the target, named <target>.tmp-<8 letters or digits> and
    // created only where nothing stands (never through a link); it is written whole, synced,
    // closed and renamed over the target, then the folder is synced. A link at the target is
    // replaced by the rename, never followed. On failure the temporary is removed and the target
    // is as it was.
    virtual void Replace(const std::string& path, std::span<const uint8_t> bytes) = 0;
    void Replace(const std::string& path, std::string_view text) {
        Replace(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // Creates the file if missing and appends the bytes in one write. Refuses a link or anything
    // that is not a regular file.
    virtual void Append(const std::string& path, std::string_view bytes) = 0;
    // Opens a regular file (made if missing) for writing lines from its start, emptied; never
    // through a link. Null when refused; the caller closes it.
    virtual std::FILE* OpenEmptied(const std::string& path) = 0;

    // The whole of a regular file, or the first more-than-limit bytes of a longer one, so the
    // caller can tell it is too long without reading it all. Throws when the file is missing,
    // is not a regular file or cannot be read.
    virtual std::vector<uint8_t> Read(const std::string& path, size_t limit) = 0;

    // Renames in one move, never copying; throws "Cannot rename <from>" with the system's reason.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Syncs a folder so a rename in it is on disk; a folder that cannot be synced is ignored.
    virtual void SyncFolder(const std::string& folder) = 0;
    // Removes the temporaries that a run killed mid-write left in folder. Only for a folder this
    // game holds: another game's write under way would lose its temporary.
    virtual void RemoveStaleTemporaries(const std::string& folder) = 0;
};

}  // namespace engine
