#pragma once
// A good farm's save tree spoiled by a stream of choices: kinds, counts, places, levels, Ids,
// repeated and missing members, null records. The salvage fuzzer reads its input this way, and
// oatvale-spoil and the replay through the real game read the same inputs the same way.
#include <cstdint>
#include <span>
#include <vector>

#include "game/save/SaveSerializer.h"

namespace oatvale {

class SpoiledFarm {
public:
    using Tree = SaveSerializer::Tree;

    // One of twelve good farms (one to twelve buildings, saved 2026-01-01 10:00), then up to 64
    // spoiling moves, each reading the choices it needs; a short stream spoils less.
    static Tree Make(std::span<const uint8_t> choices);
    // The tree as the game writes a save file: the CBOR self-describe header, then the tree.
    static std::vector<uint8_t> Pack(const Tree& tree);
};

}  // namespace oatvale
