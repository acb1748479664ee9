/*
 * Finds the nearest living station by sorting the list into ground cells and searching them
 * outward in rings. Build files list indices by cell with a counting sort, and Nearest calls it
 * when the frame, the list's address or its length has changed. The cells only choose which
 * stations are looked at: position and death are read afresh for each candidate. A ring's lower
 * bound on distance ends the search early.
 */
#include "game/combat/StationGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/combat/Attackable.h"

namespace oatvale {
namespace {
// Far more cells than any farm needs; past it they grow instead.
constexpr long kMostCells = 1 << 14;
}  // namespace

// A null entry keeps a placeholder in places_, so that indices still match the list, but is filed
// in no cell.
void StationGrid::Build(const std::vector<engine::Ref<Attackable>>& stations) {
    ++builds_;
    frame_ = engine::Time::FrameCount();
    list_ = stations.data();
    size_ = stations.size();
    places_.assign(stations.size(), engine::vec3(0));
    engine::vec3 low(0), high(0);
    // The first station found seeds both corners; otherwise the zero start would stretch the span
    // to the world's origin.
    bool any = false;
    for (size_t i = 0; i < stations.size(); ++i) {
        const Attackable* a = stations[i].Get();
        if (!a) continue;
        places_[i] = a->GetTransform().Position();
        low = any ? glm::min(low, places_[i]) : places_[i];
        high = any ? glm::max(high, places_[i]) : places_[i];
        any = true;
    }
    // Counts the cells from a to b, both ends included. With cells of 6, -1 to 13 gives 2 - (-1) +
    // 1 = 4; floor keeps negative coordinates in the right cell where a plain cast would round
    // towards zero. A size doubled below stays doubled for later builds.
    auto span = [&](float a, float b) { return static_cast<long>(std::floor(b / cellSize_)) - static_cast<long>(std::floor(a / cellSize_)) + 1; };
    while (span(low.x, high.x) * span(low.z, high.z) > kMostCells) cellSize_ *= 2;
    x0_ = static_cast<int>(std::floor(low.x / cellSize_));
    z0_ = static_cast<int>(std::floor(low.z / cellSize_));
    across_ = any ? static_cast<int>(span(low.x, high.x)) : 0;
    down_ = any ? static_cast<int>(span(low.z, high.z)) : 0;
    // One entry more than there are cells, so that a cell's range can end where the next one
    // starts, the last cell's too.
    cellStart_.assign(static_cast<size_t>(across_ * down_) + 1, 0);
    auto cellOf = [&](const engine::vec3& p) {
        const int x = std::clamp(static_cast<int>(std::floor(p.x / cellSize_)) - x0_, 0, across_ - 1);
        const int z = std::clamp(static_cast<int>(std::floor(p.z / cellSize_)) - z0_, 0, down_ - 1);
        return static_cast<size_t>(z * across_ + x);
    };
    // Each count goes one slot ahead so that the running sum turns counts into starts: cells
    // holding 2, 0 and 3 give 0, 2, 0, 3 and then 0, 2, 2, 5.
    for (size_t i = 0; i < stations.size(); ++i)
        if (stations[i]) ++cellStart_[cellOf(places_[i]) + 1];
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellEntries_.assign(cellStart_.back(), 0);
    // The next free slot of each cell. Filling in list order keeps the indices ascending within a
    // cell.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < stations.size(); ++i)
        if (stations[i]) cellEntries_[fill[cellOf(places_[i])]++] = i;
}

Attackable* StationGrid::Nearest(const std::vector<engine::Ref<Attackable>>& stations, const engine::vec3& reference) {
    if (frame_ != engine::Time::FrameCount() || list_ != stations.data() || size_ != stations.size()) Build(stations);
    // No cells means the list held no station; the clamps below need at least one cell.
    if (across_ == 0) return nullptr;
    Attackable* nearest = nullptr;
    float nearestDistance = 0;
    uint32_t nearestIndex = 0;
    // The rings start at the reference's cell, or from outside the cells at the nearest one on
    // their edge. A cell k rings out along an axis lies at least gap(k) from the reference along
    // it: k - 1 cells from within the cells' span, the way to their edge and k cells from outside.
    const int rx = static_cast<int>(std::floor(reference.x / cellSize_)) - x0_;
    const int rz = static_cast<int>(std::floor(reference.z / cellSize_)) - z0_;
    const int cx = std::clamp(rx, 0, across_ - 1), cz = std::clamp(rz, 0, down_ - 1);
    // With cells of 6, origin 0 and 4 cells, a reference at -9 has gaps of 9 at ring 0 and 15 at
    // ring 1; one at 30 starts with 6.
    auto gap = [&](float at, int raw, int origin, int count, int k) {
        if (raw < 0) return float(origin + k) * cellSize_ - at;
        if (raw >= count) return at - float(origin + count - k) * cellSize_;
        return float(std::max(k - 1, 0)) * cellSize_;
    };
    const float gapX0 = gap(reference.x, rx, x0_, across_, 0), gapZ0 = gap(reference.z, rz, z0_, down_, 0);
    // The last ring that still touches a cell: from cell 1 of 5 along an axis, ring 3.
    const int last = std::max({cx, across_ - 1 - cx, cz, down_ - 1 - cz});
    auto visit = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= across_ || z >= down_) return;
        const size_t cell = static_cast<size_t>(z * across_ + x);
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const uint32_t i = cellEntries_[k];
            Attackable* a = stations[i].Get();
            // A station can die after the cells were laid out, so this is asked at each visit.
            if (!a || a->IsDead()) continue;
            engine::vec3 p = a->GetTransform().Position();
            p.y = reference.y;
            const float distance = glm::length(p - reference);
            // Cells come up in ring order, not list order, so equal distances are settled by the
            // list index.
            if (!nearest || distance < nearestDistance || (distance == nearestDistance && i < nearestIndex)) {
                nearest = a;
                nearestDistance = distance;
                nearestIndex = i;
            }
        }
    };
    for (int ring = 0; ring <= last; ++ring) {
        // Everything past this ring is at least as far as its nearest cell; a hair more for
        // rounding.
        const float gapX = gap(reference.x, rx, x0_, across_, ring), gapZ = gap(reference.z, rz, z0_, down_, ring);
        // A cell of this ring lies the full ring away along at least one axis, and along the other
        // no nearer than that axis's ring 0 gap. The smaller of the two cases holds for the whole
        // ring.
        const float bound = std::min(std::hypot(gapX, gapZ0), std::hypot(gapX0, gapZ));
        if (nearest && nearestDistance < bound - 1e-3f * (1 + nearestDistance)) break;
        if (ring == 0) {
            visit(cx, cz);
            continue;
        }
        // Both full rows first, then the two sides without their corners, so no cell is visited
        // twice.
        for (int x = cx - ring; x <= cx + ring; ++x) {
            visit(x, cz - ring);
            visit(x, cz + ring);
        }
        for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
            visit(cx - ring, z);
            visit(cx + ring, z);
        }
    }
    return nearest;
}

}  // namespace oatvale
