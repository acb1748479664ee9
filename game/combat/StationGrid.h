#pragma once
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace oatvale {

class Attackable;

// The battle's stations laid on square cells of the ground by where they stand, so a slime that
// needs a new target looks at the cells round it, ring by ring, instead of at every building. The
// answer is the full pass's: the nearest living one by horizontal distance, the first listed
// among equals.
//
// The cells are laid out again at the first search of a frame (and when the list changes):
// buildings stand still in a battle, so a frame's searches share them.
class StationGrid {
public:
    explicit StationGrid(float cellSize = 6) : cellSize_(cellSize) {}

    Attackable* Nearest(const std::vector<engine::Ref<Attackable>>& stations, const engine::vec3& reference);
    int Builds() const { return builds_; }

private:
    void Build(const std::vector<engine::Ref<Attackable>>& stations);

    float cellSize_;
    std::vector<engine::vec3> places_;     // by list index, as built
    std::vector<uint32_t> cellStart_;      // cells row by row, each a range of cellEntries_
    std::vector<uint32_t> cellEntries_;    // list indices, ascending within a cell
    int x0_ = 0, z0_ = 0, across_ = 0, down_ = 0;
    int64_t frame_ = -1;
    const void* list_ = nullptr;
    size_t size_ = 0;
    int builds_ = 0;
};

}  // namespace oatvale
