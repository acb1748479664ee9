#pragma once
#include <string>

namespace oatvale {

// The health a building had in a battle in progress, by its Draggable Id; at or below 0 it was
// destroyed.
struct StationHealthSaveData {
    std::string Id;
    float Health = 0;

    bool operator==(const StationHealthSaveData& other) const { return Id == other.Id && Health == other.Health; }
};

}  // namespace oatvale
