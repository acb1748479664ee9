#pragma once
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace oatvale {

// Every sound of SoundEffects synthesised on a worker while a window opens and the farm is built,
// so the tune and the effects are ready for the first frame without holding it up.
class BackgroundSounds {
public:
    using Made = std::vector<std::pair<std::string, engine::SoundClip>>;

    BackgroundSounds() = default;
    BackgroundSounds(const BackgroundSounds&) = delete;
    BackgroundSounds& operator=(const BackgroundSounds&) = delete;
    ~BackgroundSounds();

    void Start();
    bool Started() const { return made_.valid(); }
    // Waits for the worker and registers each sound, made, with the engine's audio (replacing the
    // makers SoundEffects::RegisterAll left there). Nothing without Start.
    void Install();

private:
    std::future<Made> made_;
};

}  // namespace oatvale
