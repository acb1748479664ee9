/*
 * Finds the colliders of one tag that touch a sphere, using square cells laid over x and z.
 * Overlapping first has Stale compare the scene with what Build last recorded, and builds again
 * when they differ. It then gathers entry indices from the cells under the sphere, drops the
 * repeats and runs the exact test on the rest. The returned list is a member that the next search
 * clears, so a caller must finish with it or copy it first.
 */
#include "game/combat/AttackableGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/LayerMask.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace oatvale {
namespace {
bool Usable(const engine::Collider* c) {
    return c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->GetObject()->IsDestroyRequested();
}

bool SameBox(const engine::Bounds& a, const engine::Bounds& b) { return a.center == b.center && a.extents == b.extents; }

// Far more cells than any farm needs; past it they grow instead.
constexpr long kMostCells = 1 << 16;
}  // namespace

AttackableGrid::AttackableGrid(std::string tag, float cellSize)
    : tag_(std::move(tag)), baseCellSize_(cellSize), cellSize_(cellSize) {}

// Floor, not a plain cast, keeps negative places in the right cell: with cells of 4 and x0_ at -2,
// x = -5 gives -2 and so column 0, where a cast would give -1 and column 1. The clamp puts
// anything outside the grid into its border column.
int AttackableGrid::CellX(float x) const {
    return std::clamp(static_cast<int>(std::floor(x / cellSize_)) - x0_, 0, across_ - 1);
}
int AttackableGrid::CellZ(float z) const {
    return std::clamp(static_cast<int>(std::floor(z / cellSize_)) - z0_, 0, down_ - 1);
}

bool AttackableGrid::Stale(const engine::Scene& scene) const {
    // These checks come before the boxes because entries hold raw pointers: once the scene has
    // changed, a collider in the list may be gone and must not be read.
    if (!built_ || scene.Serial() != serial_ || scene.StructureVersion() != structure_ ||
        engine::Time::FrameCount() != frame_ || scene.Colliders().size() != colliders_)
        return true;
    for (const Entry& e : entries_)
        if (!SameBox(e.collider->Bounds_(), e.box)) return true;
    return false;
}

void AttackableGrid::Build(const engine::Scene& scene) {
    built_ = true;
    ++builds_;
    serial_ = scene.Serial();
    structure_ = scene.StructureVersion();
    frame_ = engine::Time::FrameCount();
    colliders_ = scene.Colliders().size();
    entries_.clear();
    // Every volume with the tag, usable or not: switching one on or off changes the scene's
    // shape, and the search tests usability itself.
    engine::vec3 low(0), high(0);
    for (engine::Collider* c : scene.Colliders()) {
        if (c->GetObject()->Tag() != tag_) continue;
        const engine::Bounds box = c->Bounds_();
        // The first box sets the spread. Growing it from zero would stretch the grid to the origin
        // even when all the volumes stand far away.
        if (entries_.empty()) low = box.Min(), high = box.Max();
        low = glm::min(low, box.Min());
        high = glm::max(high, box.Max());
        entries_.push_back({c, box});
    }
    // Grow the cells until the grid holds the whole spread.
    float cell = baseCellSize_;
    // Counts cells with both ends included: with cells of 4, a spread from -5 to 9 runs from cell
    // -2 to cell 2, which is 5 cells.
    auto span = [&](float a, float b) { return static_cast<long>(std::floor(b / cell)) - static_cast<long>(std::floor(a / cell)) + 1; };
    while (span(low.x, high.x) * span(low.z, high.z) > kMostCells) cell *= 2;
    // CellX and CellZ read the size, origin and extent set here, so all of them must be in place
    // before the first call of each below.
    cellSize_ = cell;
    x0_ = static_cast<int>(std::floor(low.x / cell));
    z0_ = static_cast<int>(std::floor(low.z / cell));
    across_ = static_cast<int>(span(low.x, high.x));
    down_ = static_cast<int>(span(low.z, high.z));
    // Counting sort of the entries into the cells their boxes cover, in entry order.
    cellStart_.assign(static_cast<size_t>(across_ * down_) + 1, 0);
    auto each = [&](const Entry& e, auto&& f) {
        const int xa = CellX(e.box.Min().x), xb = CellX(e.box.Max().x);
        const int za = CellZ(e.box.Min().z), zb = CellZ(e.box.Max().z);
        for (int z = za; z <= zb; ++z)
            for (int x = xa; x <= xb; ++x) f(static_cast<size_t>(z * across_ + x));
    };
    // Each count goes one slot to the right, so the running sum turns counts into starts. Cells
    // holding 2, 0 and 3 entries give 0, 2, 2, 5: the last cell owns places 2 to 4, and the final
    // value is the total.
    for (const Entry& e : entries_) each(e, [&](size_t cellIndex) { ++cellStart_[cellIndex + 1]; });
    for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellEntries_.assign(cellStart_.back(), 0);
    // A copy of the starts serves as the write positions, since cellStart_ itself must stay
    // unchanged for the searches.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t i = 0; i < entries_.size(); ++i) each(entries_[i], [&](size_t cellIndex) { cellEntries_[fill[cellIndex]++] = i; });
}

const std::vector<engine::Collider*>& AttackableGrid::Overlapping(engine::Scene& scene, const engine::vec3& centre,
                                                                  float radius, int layerMask) {
    if (Stale(scene)) Build(scene);
    found_.clear();
    picked_.clear();
    if (entries_.empty()) return found_;
    // A little wider than the sphere, as a turned volume's box may round a hair short.
    const float reach = radius + 1e-3f * (1 + radius + std::abs(centre.x) + std::abs(centre.z));
    const int xa = CellX(centre.x - reach), xb = CellX(centre.x + reach);
    const int za = CellZ(centre.z - reach), zb = CellZ(centre.z + reach);
    for (int z = za; z <= zb; ++z)
        for (int x = xa; x <= xb; ++x) {
            const size_t cellIndex = static_cast<size_t>(z * across_ + x);
            picked_.insert(picked_.end(), cellEntries_.begin() + cellStart_[cellIndex],
                           cellEntries_.begin() + cellStart_[cellIndex + 1]);
        }
    // A volume covering several cells is picked once for each. Sorting brings the repeats
    // together, which unique needs, and restores registration order: 3, 1, 3 becomes 1, 3.
    std::sort(picked_.begin(), picked_.end());
    picked_.erase(std::unique(picked_.begin(), picked_.end()), picked_.end());
    for (uint32_t i : picked_) {
        engine::Collider* c = entries_[i].collider;
        if (Usable(c) && engine::LayerMask::Contains(layerMask, c->GetObject()->Layer()) && c->OverlapsSphere(centre, radius))
            found_.push_back(c);
    }
    return found_;
}

}  // namespace oatvale
