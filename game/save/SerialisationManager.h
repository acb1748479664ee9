#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "game/save/SaveSerializer.h"

namespace oatvale {

// Writes and reads the save file <data folder>/saves/<name>.oatvale.
//
// A save is written to a temporary file in the same folder, flushed to disk and then renamed over
// the old file, so a crash or a full disk during the write leaves the previous save intact.
// Loading never trusts the bytes: anything that is not a complete save of this layout loads as
// nothing. Only a file that exists but cannot be opened or read raises an error, so that the game
// does not start fresh over a farm it merely failed to read. A file that Load could not decode is
// moved aside (never deleted) by the save that replaces it.
//
// Saves made during play are encoded at once and written by a thread of their own (SaveWriter),
// so the frame does not wait for the disk; Save, Load and FinishWrites first wait for those
// writes, so the file is never written twice at a time and an earlier save never lands last.
class SerialisationManager {
public:
    // Writes data before returning (after any background write still under way); errors (folder,
    // disk) propagate as exceptions and leave the old file as it was.
    static bool Save(const std::string& fileName, const SaveData& data);
    // Encodes data now and writes it in the background. A write that fails is logged on the main
    // thread (at the start of a frame, or by the next call that waits for the writes) and leaves
    // the old file as it was. Without threads (the web build) it is Save.
    static bool SaveInBackground(const std::string& fileName, const SaveData& data);
    // Waits for the background writes handed over so far, then logs those that failed.
    static void FinishWrites();
    // Why the first save of this run that failed did, written at once or in the background (a
    // background one counts once it is reported); nothing while every save has gone through.
    static const std::optional<std::string>& FirstFailure() { return firstFailure; }
    static std::optional<SaveData> Load(const std::string& fileName);

    // Copies the save file, as Load found it, to <path>.repaired-<local date-time> before the
    // farm mended from it is written over it; answers the copy's path. Throws when it cannot.
    static std::string KeepRepairedCopy(const std::string& fileName);

    // Load for any path; whyNot, if given, receives the reason when nothing is returned.
    static std::optional<SaveData> LoadFile(const std::filesystem::path& path, std::string* whyNot = nullptr);
    // The content check of Load; never throws.
    static std::optional<SaveData> Decode(std::span<const uint8_t> bytes, std::string* whyNot = nullptr);
    static std::vector<uint8_t> Encode(const SaveData& data);

    // The platform's data folder followed by "/saves", unless a folder was set (tests, tools);
    // setting an empty one goes back to the platform's.
    static std::string FolderPath();
    static void SetFolderPath(std::string folder);
    static std::string FilePath(const std::string& fileName);

    // engine::FileStore::Replace: a fresh temporary file beside path, synced and renamed over it;
    // throws on failure, leaving whatever was at path before.
    static void WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);

    // Files larger than this are not saves of this game.
    static constexpr size_t kMaxFileBytes = 16u << 20;

private:
    static SaveSerializer CreateSerializer();
    // Moves an unreadable save to <path>.unreadable-<local date-time> and logs it.
    static void KeepAside(const std::string& path, const std::string& reason);
    // <path>.<why>-<local date-time>, numbered on when that is taken.
    static std::string AsidePath(const std::string& path, const std::string& why);
    // Creates the folder and moves an unreadable file at path aside before a save replaces it.
    static void PrepareFor(const std::string& path);
    static void ReportWriteFailures();
    static void NoteFailure(const std::string& why);

    static inline std::string folderPath;
    // Save files that Load found but could not read, with the reason.
    static inline std::map<std::string, std::string> unreadableFiles;
    static inline std::optional<std::string> firstFailure;
};

}  // namespace oatvale
