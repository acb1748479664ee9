#pragma once
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"

namespace platform {

// The window's sound device, from the module beside the executable (liboatvale_audio.so). When the
// module cannot be loaded it logs why and hands back nothing: the game plays silent.
class AudioModule {
public:
    AudioModule() = default;
    ~AudioModule();
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // Starts loading the module's code on a worker, so that it overlaps other start-up work.
    void LoadInBackground();
    // The backend, or null; it lives as long as this module.
    engine::AudioBackend* Open();

    static constexpr const char* kFileName = "liboatvale_audio.so";

private:
    void Load();

    std::thread loader;
    std::string loadError;  // logged by Open, on the thread that logs
    void* handle = nullptr;
    std::unique_ptr<engine::AudioBackend> backend;
};

}  // namespace platform
