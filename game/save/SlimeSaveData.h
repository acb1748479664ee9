#pragma once
#include <string>

#include "engine/Math.h"

namespace oatvale {

// One slime of a battle in progress: what it was made from, where it stood and the health it had.
struct SlimeSaveData {
    // The name of the enemy template it was made from.
    std::string Kind;
    engine::vec3 Position{0, 0, 0};
    float Health = 0;

    bool operator==(const SlimeSaveData& other) const {
        return Kind == other.Kind && Position == other.Position && Health == other.Health;
    }
};

}  // namespace oatvale
