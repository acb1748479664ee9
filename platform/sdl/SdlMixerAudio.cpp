/*
 * Plays named clips through SDL2_mixer's channels. Play gets a cached chunk by name, starts it on
 * a free channel and, for a loop, remembers that channel so that Stop can find it; one-shot sounds
 * are not remembered and run to their end. If the constructor cannot open the device, open stays
 * false and playing, stopping and the destructor do nothing.
 */
#include "platform/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

namespace platform {

SdlMixerAudio::SdlMixerAudio(Say say) : say(std::move(say)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        this->say(std::string("No sound: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(engine::SoundClip::kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        this->say(std::string("No sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open) return;
    Mix_HaltChannel(-1);
    // Chunks made by QuickLoad point into the game's clips; freeing them frees only the chunk.
    for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const std::string& name, const engine::SoundClip& clip) {
    if (auto it = chunks.find(name); it != chunks.end()) return it->second;
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    if (!chunk) say("Sound " + name + " cannot be loaded: " + Mix_GetError());
    // A failed load is cached as null, so it is reported once per name and not tried again.
    chunks[name] = chunk;
    return chunk;
}

void SdlMixerAudio::Play(const std::string& name, const engine::SoundClip& clip, bool loop) {
    if (!open || clip.samples.empty()) return;
    Mix_Chunk* chunk = ChunkFor(name, clip);
    if (!chunk) return;
    // A second loop of this name would overwrite the remembered channel and leave the first one
    // beyond Stop's reach.
    if (loop) Stop(name);
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is skipped
    // Volume belongs to the channel and outlasts the sound, so it is set at each start.
    Mix_Volume(channel, muted ? 0 : MIX_MAX_VOLUME);
    if (loop) loopingChannels[name] = channel;
}

void SdlMixerAudio::Stop(const std::string& name) {
    if (!open) return;
    if (auto it = loopingChannels.find(name); it != loopingChannels.end()) {
        Mix_HaltChannel(it->second);
        loopingChannels.erase(it);
    }
}

void SdlMixerAudio::SetMuted(bool value) {
    muted = value;
    if (open) Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace platform
