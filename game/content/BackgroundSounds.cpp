/*
 * Hands one future from Start to Install: while it is valid a second Start does nothing, and the
 * destructor waits for the worker.
 */
#include "game/content/BackgroundSounds.h"

#include "engine/audio/Audio.h"
#include "game/content/SoundEffects.h"

namespace oatvale {

BackgroundSounds::~BackgroundSounds() {
    if (made_.valid()) made_.wait();
}

void BackgroundSounds::Start() {
    if (made_.valid()) return;
    // SoundEffects::Make works on buffers of its own and touches nothing shared.
    made_ = std::async(std::launch::async, [] {
        Made made;
        for (const std::string& name : SoundEffects::EffectNames()) made.emplace_back(name, SoundEffects::Make(name));
        made.emplace_back(SoundEffects::kMusic, SoundEffects::Make(SoundEffects::kMusic));
        return made;
    });
}

void BackgroundSounds::Install() {
    if (!made_.valid()) return;
    // get() empties the future, so a repeated Install returns early, and it rethrows whatever the
    // worker threw.
    for (auto& [name, clip] : made_.get()) engine::Audio::Register(name, std::move(clip));
}

}  // namespace oatvale
