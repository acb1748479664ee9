#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Math.h"

namespace engine {

struct Vertex {
    vec3 position{0, 0, 0};
    vec3 normal{0, 1, 0};
    vec2 uv{0, 0};
    vec4 color{1, 1, 1, 1};  // multiplied with the material colour, so one mesh can carry many colours
};

// Triangles in the object's local space. Meshes are shared between renderers; the GPU copy is
// refreshed when the version changes.
class Mesh {
public:
    Mesh() : id_(NextId()) {}
    // Every copy is a new mesh to the GPU caches.
    Mesh(const Mesh& o) : vertices(o.vertices), indices(o.indices), version(o.version), bounds_(o.bounds_), id_(NextId()) {}
    Mesh(Mesh&& o) noexcept
        : vertices(std::move(o.vertices)), indices(std::move(o.indices)), version(o.version), bounds_(o.bounds_),
          id_(NextId()) {}
    Mesh& operator=(const Mesh& o) {
        vertices = o.vertices, indices = o.indices, version = o.version, bounds_ = o.bounds_, id_ = NextId();
        return *this;
    }
    Mesh& operator=(Mesh&& o) noexcept {
        vertices = std::move(o.vertices), indices = std::move(o.indices), version = o.version, bounds_ = o.bounds_;
        id_ = NextId();
        return *this;
    }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    uint32_t version = 1;

    const Bounds& LocalBounds() const { return bounds_; }
    void RecalculateBounds();
    size_t TriangleCount() const { return indices.size() / 3; }

    uint64_t Id() const { return id_; }

private:
    static uint64_t NextId();
    Bounds bounds_;
    uint64_t id_;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
