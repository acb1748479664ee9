#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A sound as 16-bit mono samples.
struct SoundClip {
    static constexpr int kSampleRate = 44100;
    std::vector<int16_t> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace engine
