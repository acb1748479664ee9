#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Bounds.h"

namespace engine {
class Collider;
class Scene;
}  // namespace engine

namespace oatvale {

// The volumes of the objects with one tag (the enemies), laid on square cells of the ground, so a
// turret's search within its radius tests the few in the cells it covers instead of every volume
// of the farm. It answers as Physics::OverlapSphere followed by the tag test does, in the same
// (the scene's registration) order: the grid only chooses which volumes get the exact test.
//
// Made again when the scene's shape changed (an object or volume added, removed, switched), a new
// frame began, or one of its volumes moved since: a search never sees a stale place.
class AttackableGrid {
public:
    explicit AttackableGrid(std::string tag, float cellSize = 4);

    // Usable volumes on objects with the tag, on the layers of layerMask, that touch the sphere.
    const std::vector<engine::Collider*>& Overlapping(engine::Scene& scene, const engine::vec3& centre, float radius,
                                                      int layerMask);
    // Times the cells were laid out again (to see that searches in one frame share them).
    int Builds() const { return builds_; }

private:
    struct Entry {
        engine::Collider* collider;
        engine::Bounds box;  // as it was when the cells were laid out
    };
    bool Stale(const engine::Scene& scene) const;
    void Build(const engine::Scene& scene);
    int CellX(float x) const;
    int CellZ(float z) const;

    std::string tag_;
    float baseCellSize_;
    float cellSize_;  // grown past the base where the volumes spread far
    std::vector<Entry> entries_;            // in the scene's registration order
    std::vector<uint32_t> cellStart_;       // cells row by row, each a range of cellEntries_
    std::vector<uint32_t> cellEntries_;     // entry indices, ascending within a cell
    int x0_ = 0, z0_ = 0, across_ = 0, down_ = 0;
    uint64_t serial_ = 0, structure_ = 0;
    int64_t frame_ = -1;
    size_t colliders_ = 0;
    bool built_ = false;
    int builds_ = 0;
    std::vector<uint32_t> picked_;
    std::vector<engine::Collider*> found_;
};

}  // namespace oatvale
