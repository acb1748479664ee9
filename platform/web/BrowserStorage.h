#pragma once
#include <string>

namespace platform {

// The data folder lives in memory and is mirrored to IndexedDB (oatvale-pre.js mounts it and
// reads it back before the game starts). A save is written whole within one frame (temporary
// file, then rename), and the mirror runs between frames as one IndexedDB transaction, so the
// stored copy is always the old save or the new one.
class BrowserStorage {
public:
    static constexpr const char* kFolder = "/data";

    explicit BrowserStorage(std::string folder);
    // Mirrors the folder when a file in it changed since the last look (a save after a battle, an
    // autosave); one write at a time, one more queued behind it (oatvale-pre.js).
    void SyncIfChanged();
    // Mirrors it now (the page is being hidden).
    void Sync();

private:
    std::string Signature() const;

    std::string folder_;
    std::string last_;
};

}  // namespace platform
