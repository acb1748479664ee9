// The entry point of the sound module (liboatvale_audio.so): the desktop window loads it when it
// installs an audio device, so headless runs never load SDL2_mixer and its decoders.
#include <string>

#include "platform/sdl/SdlMixerAudio.h"

extern "C" __attribute__((visibility("default"))) engine::AudioBackend* OatvaleMakeAudio(
    void (*say)(const std::string&)) {
    return new platform::SdlMixerAudio(say);
}
