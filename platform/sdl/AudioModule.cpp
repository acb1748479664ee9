/*
 * Loads the sound library at run time and makes one backend from its exported function. The
 * worker, when one is started, writes handle and loadError, so Open and the destructor join it
 * before they read either.
 */
#include "platform/sdl/AudioModule.h"

#include <dlfcn.h>

#include "engine/Log.h"
#include "platform/sdl/ModuleLocation.h"

namespace platform {
namespace {
using MakeAudio = engine::AudioBackend* (*)(void (*)(const std::string&));
}  // namespace

AudioModule::~AudioModule() {
    // Destroying a thread that is still joinable ends the program.
    if (loader.joinable()) loader.join();
    backend.reset();  // its code lives in the module
    if (handle) dlclose(handle);
}

void AudioModule::Load() {
    const std::string path = ModuleLocation::BesideExecutable(kFileName);
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loadError = why ? why : "cannot load " + path;
    }
}

void AudioModule::LoadInBackground() {
    if (!handle && !loader.joinable()) loader = std::thread([this] { Load(); });
}

engine::AudioBackend* AudioModule::Open() {
    if (backend) return backend.get();
    if (loader.joinable()) loader.join();
    // A failed load leaves its reason in loadError, so later calls return null without another
    // dlopen.
    if (!handle && loadError.empty()) Load();
    if (!handle) {
        engine::Log::Debug("No sound: " + loadError);
        return nullptr;
    }
    auto make = reinterpret_cast<MakeAudio>(dlsym(handle, "OatvaleMakeAudio"));
    if (!make) {
        engine::Log::Debug(std::string("No sound: ") + kFileName + " has no OatvaleMakeAudio");
        return nullptr;
    }
    // The backend is kept, so later calls return this same object.
    backend.reset(make(&engine::Log::Debug));
    return backend.get();
}

}  // namespace platform
