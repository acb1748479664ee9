/*
 * Copies vertices and indices into GL vertex arrays and records each upload's version and index
 * count, so that unchanged patches and meshes are not sent again. Live runs are refilled on each
 * call and take their buffers from a pool in call order. RestartLive therefore has to come before
 * a frame's first NextLive, or the pool keeps growing.
 */
#include "platform/sdl/GeometryBuffers.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

void Delete(const GeometryBuffers::Buffers& b) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
}

// Makes the vertex array and its two buffers on first use, binds it and fills both buffers; the
// caller then describes its own vertex layout.
void FillVertexArray(GeometryBuffers::Buffers& b, const void* vertices, size_t vertexBytes,
                     const std::vector<uint32_t>& indices, GLenum usage = GL_STATIC_DRAW) {
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    // The vertex array is bound before the index buffer because it records that binding; the
    // attribute pointers the caller sets next are recorded in it as well.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), vertices, usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), usage);
}

// everyFrame: a live run's buffers, filled again each frame.
void UploadPatch(GeometryBuffers::Buffers& g, const engine::StaticBatch::Patch& patch, bool everyFrame) {
    FillVertexArray(g, patch.vertices.data(), patch.vertices.size() * sizeof(engine::BatchVertex), patch.indices,
                    everyFrame ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    const GLsizei stride = sizeof(engine::BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(engine::BatchVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::BatchVertex, uv)));
    g.version = patch.version;
    g.indexCount = int(patch.indices.size());
}

}  // namespace

void GeometryBuffers::SyncPatches(const engine::StaticBatch& batch) {
    const auto& patches = batch.Patches();
    // Deletion goes by patch id, not by the batch's own key, so a patch that comes back under the
    // same key with a new id loses its old buffers here and gets new ones below.
    for (auto it = patches_.begin(); it != patches_.end();) {
        const bool alive = std::any_of(patches.begin(), patches.end(),
                                       [&](const auto& entry) { return entry.second.id == it->first; });
        if (alive) {
            ++it;
            continue;
        }
        Delete(it->second);
        it = patches_.erase(it);
    }
    for (const auto& [key, patch] : patches) {
        Buffers& g = patches_[patch.id];
        // A fresh entry has version 0, which could equal the patch's, so the vao test is what
        // makes sure it is filled.
        if (g.vao && g.version == patch.version) continue;
        UploadPatch(g, patch, false);
    }
    glBindVertexArray(0);
}

// The reference points into a vector that may grow on the next call, so it must be used before
// then.
const GeometryBuffers::Buffers& GeometryBuffers::NextLive(const engine::StaticBatch::Patch& run) {
    if (liveUsed_ == live_.size()) live_.emplace_back();
    Buffers& g = live_[liveUsed_++];
    UploadPatch(g, run, true);
    return g;
}

const GeometryBuffers::Buffers& GeometryBuffers::Mesh(const engine::Mesh& mesh, int64_t frame) {
    // The map is keyed by address, and a new mesh can be placed where a deleted one was; comparing
    // the id as well keeps it from drawing with the old one's buffers.
    MeshBuffers& g = meshes_[&mesh];
    g.lastUsed = frame;
    if (g.vao && g.id == mesh.Id() && g.version == mesh.version) return g;
    FillVertexArray(g, mesh.vertices.data(), mesh.vertices.size() * sizeof(engine::Vertex), mesh.indices);
    const GLsizei stride = sizeof(engine::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(engine::Vertex, color)));
    g.id = mesh.Id();
    g.version = mesh.version;
    g.indexCount = int(mesh.indices.size());
    return g;
}

void GeometryBuffers::EvictMeshes(int64_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last used in frame 100 survives the call for frame 700 and is deleted at 701.
        if (it->second.lastUsed + 600 < frame) {
            Delete(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GeometryBuffers::Free() {
    for (auto& [key, m] : meshes_) Delete(m);
    for (auto& [id, p] : patches_) Delete(p);
    for (const Buffers& p : live_) Delete(p);
    meshes_.clear();
    patches_.clear();
    live_.clear();
    // NextLive adds a slot only when this equals the pool's size, so a count left above zero would
    // index past the emptied pool.
    liveUsed_ = 0;
}

}  // namespace platform
