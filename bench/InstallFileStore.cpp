// Files are written as the game writes them, through the desktop's file store, installed before
// main so that every test (or benchmark) finds it.
#include <memory>

#include "engine/io/FileStore.h"
#include "platform/PosixFileStore.h"

namespace {
const bool installed = [] {
    engine::FileStore::Install(std::make_unique<platform::PosixFileStore>());
    return true;
}();
}  // namespace
