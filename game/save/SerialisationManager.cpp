#include "game/save/SerialisationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlatformServices.h"
#include "engine/WallClock.h"
#include "engine/io/FileStore.h"
#include "game/save/SaveWriter.h"

namespace oatvale {

namespace {

#ifndef __EMSCRIPTEN__
// The writer starts with the first background save and is joined when the process exits, after
// it has written what is still queued.
struct BackgroundWrites {
    SaveWriter writer;
    explicit BackgroundWrites(SaveWriter::FailureNotice onFailure)
        : writer(
              [](const std::string& path, std::span<const uint8_t> bytes) {
                  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                  SerialisationManager::WriteFileReplacing(path, bytes);
              },
              std::move(onFailure)) {}
    ~BackgroundWrites() {
        writer.Finish();
        for (const std::string& failure : writer.TakeFailures()) engine::Log::Error(failure);
        started = nullptr;
    }
    static inline BackgroundWrites* started = nullptr;
};
#endif

}  // namespace

SaveSerializer SerialisationManager::CreateSerializer() {
    return SaveSerializer(Vector3SerialisationSurrogate{}, QuaternionSerialisationSurrogate{});
}

std::string SerialisationManager::FolderPath() {
    // Read from the platform each time: the data folder is fixed for a run, and a test that sets
    // another one gets its saves there.
    return folderPath.empty() ? engine::PlatformServices::DataFolder() + "/saves" : folderPath;
}

void SerialisationManager::SetFolderPath(std::string folder) { folderPath = std::move(folder); }

std::string SerialisationManager::FilePath(const std::string& fileName) {
    return FolderPath() + "/" + fileName + ".oatvale";
}

std::vector<uint8_t> SerialisationManager::Encode(const SaveData& data) { return CreateSerializer().Serialize(data); }

bool SerialisationManager::Save(const std::string& fileName, const SaveData& data) try {
    // Encode before touching the disk, so nothing about the old file changes if encoding fails.
    const std::vector<uint8_t> bytes = Encode(data);
    FinishWrites();
    const std::string path = FilePath(fileName);
    PrepareFor(path);
    WriteFileReplacing(path, bytes);
    return true;
} catch (const std::exception& e) {
    NoteFailure(e.what());
    throw;
}

bool SerialisationManager::SaveInBackground(const std::string& fileName, const SaveData& data) {
#ifdef __EMSCRIPTEN__
    return Save(fileName, data);
#else
    const std::string path = FilePath(fileName);
    // A file Load could not read is moved aside first, which is not worth a thread.
    if (unreadableFiles.contains(path)) return Save(fileName, data);
    std::vector<uint8_t> bytes = Encode(data);
    static BackgroundWrites writes([] { engine::MainThreadQueue::Post(&SerialisationManager::ReportWriteFailures); });
    BackgroundWrites::started = &writes;
    writes.writer.Enqueue(path, std::move(bytes));
    return true;
#endif
}

void SerialisationManager::FinishWrites() {
#ifndef __EMSCRIPTEN__
    if (BackgroundWrites* writes = BackgroundWrites::started) writes->writer.Finish();
    ReportWriteFailures();
#endif
}

void SerialisationManager::ReportWriteFailures() {
#ifndef __EMSCRIPTEN__
    if (BackgroundWrites* writes = BackgroundWrites::started)
        for (const std::string& failure : writes->writer.TakeFailures()) {
            NoteFailure(failure);
            engine::Log::Error(failure);
        }
#endif
}

void SerialisationManager::NoteFailure(const std::string& why) {
    if (!firstFailure) firstFailure = why;
}

void SerialisationManager::PrepareFor(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (const auto it = unreadableFiles.find(path); it != unreadableFiles.end()) {
        KeepAside(path, it->second);
        unreadableFiles.erase(it);
    }
}

std::string SerialisationManager::AsidePath(const std::string& path, const std::string& why) {
    // No colons, so the name is valid on every file system a phone may use.
    std::string stamp = engine::WallClock::Now().ToString().substr(0, 19);
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::string base = path + "." + why + "-" + stamp;
    std::string candidate = base;
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

void SerialisationManager::KeepAside(const std::string& path, const std::string& reason) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;  // gone meanwhile: nothing to keep
    const std::string aside = AsidePath(path, "unreadable");
    // A rename never copies, so the kept file is the very bytes that could not be read. If it
    // fails the save fails too, rather than write over the only copy.
    engine::FileStore& files = engine::FileStore::Current();
    try {
        files.Rename(path, aside);
    } catch (const std::system_error& e) {
        throw std::system_error(e.code(), "Cannot keep the unreadable save " + path + " aside");
    }
    files.SyncFolder(std::filesystem::path(path).parent_path().string());
    engine::Log::Error(fmt::format("The save file could not be read ({0}); it is kept as {1}", reason, aside));
}

std::string SerialisationManager::KeepRepairedCopy(const std::string& fileName) {
    FinishWrites();
    const std::string path = FilePath(fileName);
    const std::string aside = AsidePath(path, "repaired");
    // A copy, not a rename: until the mended farm is written, the file in place is the only save.
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw std::runtime_error("Cannot read " + path + " to keep it aside");
    engine::FileStore::Current().Replace(aside, bytes);
    engine::Log::Error(fmt::format("The save file was repaired; the file as it was is kept as {0}", aside));
    return aside;
}

void SerialisationManager::WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
    engine::FileStore::Current().Replace(path, bytes);
}

std::optional<SaveData> SerialisationManager::Load(const std::string& fileName) {
    FinishWrites();
    const std::string path = FilePath(fileName);
    unreadableFiles.erase(path);
    std::string whyNot;
    std::optional<SaveData> data = LoadFile(path, &whyNot);
    std::error_code ec;
    // Kept aside by the save that would replace it, so one bad byte never loses the farm for good.
    if (!data && std::filesystem::exists(path, ec)) unreadableFiles[path] = whyNot;
    return data;
}

std::optional<SaveData> SerialisationManager::LoadFile(const std::filesystem::path& path, std::string* whyNot) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec) throw std::filesystem::filesystem_error("Cannot look for the save file", path, ec);
    if (!exists) {
        if (whyNot) *whyNot = "no such file";
        return std::nullopt;
    }

    const std::vector<uint8_t> bytes = engine::FileStore::Current().Read(path.string(), kMaxFileBytes);
    if (bytes.size() > kMaxFileBytes) {
        if (whyNot) *whyNot = "the file is too large to be a save";
        return std::nullopt;
    }
    return Decode(bytes, whyNot);
}

std::optional<SaveData> SerialisationManager::Decode(std::span<const uint8_t> bytes, std::string* whyNot) {
    try {
        return CreateSerializer().Deserialize(bytes);
    } catch (const std::exception& e) {
        if (whyNot) *whyNot = e.what();
    } catch (...) {
        if (whyNot) *whyNot = "unreadable";
    }
    return std::nullopt;
}

}  // namespace oatvale
