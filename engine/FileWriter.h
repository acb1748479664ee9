#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Every file the game writes in its data folder is written here, so that nothing standing at a
// path (a link, a left-over temporary, a pipe) is ever written through.
//
// Replacing writes a fresh temporary beside the target, named <target>.tmp-<8 letters or digits>
// and created only where nothing stands (never through a link); it is written whole, synced,
// closed and renamed over the target, then the folder is synced. A link at the target is replaced
// by the rename, never followed. On any failure the temporary is removed, the target is as it was
// and a std::system_error names the step ("Cannot create|write|flush|close|replace <path>").
//
// Appending opens without following a link and refuses anything that is not a regular file.
class FileWriter {
public:
    static void Replace(const std::string& path, std::span<const uint8_t> bytes);
    static void Replace(const std::string& path, std::string_view text);

    // Opens path for appending, creating it if missing; the descriptor is the caller's to close.
    // Throws when a link or anything other than a regular file stands there.
    static int OpenForAppend(const std::string& path);
    // Opens, appends the bytes in one write and closes; throws on failure.
    static void Append(const std::string& path, std::string_view bytes);

    // Syncs a folder so a rename in it is on disk; a folder that cannot be synced is ignored.
    static void SyncFolder(const std::string& folder);

    // Removes the temporaries that a run killed mid-write left in folder. Only for a folder this
    // game holds (see DataFolderLock): another game's write under way would lose its temporary.
    static void RemoveStaleTemporaries(const std::string& folder);
    // Whether a file name is one Replace gives its temporaries.
    static bool IsTemporaryName(std::string_view fileName);

    static constexpr std::string_view kTemporaryMark = ".tmp-";
    static constexpr size_t kTemporaryLetters = 8;
};

}  // namespace engine
