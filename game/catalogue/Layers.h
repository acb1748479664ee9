#pragma once

namespace oatvale {

// Physics layer names used by ray casts and the scene setup.
struct Layers {
    static constexpr const char* Draggable = "Draggable";
    static constexpr const char* Animal = "Animal";
    static constexpr const char* MainTerrain = "MainTerrain";
};

}  // namespace oatvale
