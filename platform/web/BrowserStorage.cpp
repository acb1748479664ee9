/*
 * Decides when to mirror the folder by comparing a text signature of its files with the one from
 * the last look.
 */
#include "platform/web/BrowserStorage.h"

#include <filesystem>

#include "platform/web/PageBridge.h"

namespace platform {

// folder_ is declared before last_, so it is already set when Signature reads it; files present
// now count as seen.
BrowserStorage::BrowserStorage(std::string folder) : folder_(std::move(folder)), last_(Signature()) {}

// Names, sizes and times of the folder's files: cheap enough to take every frame in memory.
std::string BrowserStorage::Signature() const {
    namespace fs = std::filesystem;
    std::string signature;
    std::error_code ec;
    // With the error code, a missing folder gives an empty signature instead of an exception.
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        signature += it->path().string();
        signature += ':' + std::to_string(it->file_size(ec));
        signature += ':' + std::to_string(static_cast<long long>(it->last_write_time(ec).time_since_epoch().count())) + '\n';
    }
    return signature;
}

void BrowserStorage::SyncIfChanged() {
    std::string now = Signature();
    if (now == last_) return;
    last_ = std::move(now);
    PageBridge::SyncStorage();
}

void BrowserStorage::Sync() {
    // Keeps the next SyncIfChanged from writing the same state again.
    last_ = Signature();
    PageBridge::SyncStorage();
}

}  // namespace platform
