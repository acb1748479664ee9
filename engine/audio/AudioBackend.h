#pragma once
#include <string>

#include "engine/audio/SoundClip.h"

namespace engine {

// Where sounds are heard. A window plays them on the device; headless runs have none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The clip stays alive for as long as the backend is installed.
    virtual void Play(const std::string& name, const SoundClip& clip, bool loop) = 0;
    virtual void Stop(const std::string& name) = 0;
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace engine
