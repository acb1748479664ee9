#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform {

// Plays the game's sounds through SDL2_mixer. Without an audio device (a server, a virtual
// display) it says so once and stays silent; the game records what it would have played anyway.
class SdlMixerAudio : public engine::AudioBackend {
public:
    using Say = std::function<void(const std::string&)>;
    // `say` takes the developer's lines: the desktop build loads this class from a module of its
    // own, which cannot reach the program's log directly.
    explicit SdlMixerAudio(Say say = &engine::Log::Debug);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool Ok() const { return open; }

    void Play(const std::string& name, const engine::SoundClip& clip, bool loop) override;
    void Stop(const std::string& name) override;
    void SetMuted(bool muted) override;

private:
    Mix_Chunk* ChunkFor(const std::string& name, const engine::SoundClip& clip);

    Say say;
    bool open = false;
    bool muted = false;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, int> loopingChannels;
};

}  // namespace platform
