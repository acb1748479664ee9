/*
 * Hands out mesh ids from 1 upwards and fits the bounds to the vertices on request only, so
 * RecalculateBounds has to follow a change of positions.
 */
#include "engine/render/Mesh.h"

namespace engine {

uint64_t Mesh::NextId() {
    static uint64_t next = 0;
    return ++next;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    vec3 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
