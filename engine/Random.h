#pragma once
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// The one random source of the game (PCG32). The same seed gives the same run on every machine.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint32_t NextUInt();
    // [min, maxExclusive); answers min when the range is empty.
    static int Range(int min, int maxExclusive);
    // [min, max]
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static vec3 OnUnitSphere();
    static vec2 InsideUnitCircle();

private:
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace engine
