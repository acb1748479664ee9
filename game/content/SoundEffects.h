#pragma once
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace oatvale {

// The game's sounds, synthesised (when first needed) so every one is our own: short effects for what the
// player does and what happens in a battle, and a quiet looping tune.
class SoundEffects {
public:
    // Registers every sound with the engine's audio under its name.
    static void RegisterAll();
    static std::vector<std::string> EffectNames();
    static constexpr const char* kMusic = "music";
    // The longest an effect may last.
    static constexpr float kMaxEffectSeconds = 1.5f;

    static engine::SoundClip Make(const std::string& name);
};

}  // namespace oatvale
