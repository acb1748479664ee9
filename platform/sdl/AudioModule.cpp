#include "platform/sdl/AudioModule.h"

#include <dlfcn.h>

#include "engine/Log.h"
#include "platform/sdl/ModuleLocation.h"

namespace platform {
namespace {
using MakeAudio = engine::AudioBackend* (*)(void (*)(const std::string&));
}  // namespace

AudioModule::~AudioModule() {
    backend.reset();  // its code lives in the module
    if (handle) dlclose(handle);
}

engine::AudioBackend* AudioModule::Open() {
    if (backend) return backend.get();
    if (!handle) {
        const std::string path = ModuleLocation::BesideExecutable(kFileName);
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
