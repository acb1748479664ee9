#include "platform/sdl/AudioModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace platform {
namespace {
using MakeAudio = engine::AudioBackend* (*)(void (*)(const std::string&));

// Beside the executable, wherever it was started from.
std::string ModulePath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return AudioModule::kFileName;
    return (exe.parent_path() / AudioModule::kFileName).string();
}
}  // namespace

AudioModule::~AudioModule() {
    backend.reset();  // its code lives in the module
    if (handle) dlclose(handle);
}

engine::AudioBackend* AudioModule::Open() {
    if (backend) return backend.get();
    if (!handle) {
        const std::string path = ModulePath();
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            engine::Log::Debug(std::string("No sound: ") + (why ? why : "cannot load " + path));
            return nullptr;
        }
    }
    auto make = reinterpret_cast<MakeAudio>(dlsym(handle, "OatvaleMakeAudio"));
    if (!make) {
        engine::Log::Debug(std::string("No sound: ") + kFileName + " has no OatvaleMakeAudio");
        return nullptr;
    }
    backend.reset(make(&engine::Log::Debug));
    return backend.get();
}

}  // namespace platform
