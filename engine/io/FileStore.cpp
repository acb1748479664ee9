/*
 * Owns the installed file store; installing another destroys the previous one, ending references
 * from Current.
 */
#include "engine/io/FileStore.h"

#include <stdexcept>

namespace engine {

FileStore& FileStore::Current() {
    if (!current_) throw std::logic_error("No file store is installed");
    return *current_;
}

void FileStore::Install(std::unique_ptr<FileStore> store) { current_ = std::move(store); }

}  // namespace engine
