#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/StaticBatch.h"

namespace platform {

// The vertex arrays GlRenderer draws from: the batch's still patches, kept until the batch drops
// them; the live runs merged afresh each frame, in buffers reused frame after frame; and single
// meshes, dropped when unused for ten seconds. Needs the renderer's GL context; Free before it goes.
class GeometryBuffers {
public:
    struct Buffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint32_t version = 0;
        int indexCount = 0;
    };

    GeometryBuffers() = default;
    GeometryBuffers(const GeometryBuffers&) = delete;
    GeometryBuffers& operator=(const GeometryBuffers&) = delete;

    // Makes, fills again or deletes buffers so that each of the batch's patches has its own, as
    // it is now.
    void SyncPatches(const engine::StaticBatch& batch);
    const Buffers& Patch(uint64_t id) const { return patches_.at(id); }
    // The next frame's merged live runs start over in the buffers of this one.
    void RestartLive() { liveUsed_ = 0; }
    // Buffers for this frame's next merged live run, filled with it (left bound).
    const Buffers& NextLive(const engine::StaticBatch::Patch& run);
    // The mesh's buffers (left bound), filled again when it changed; used in `frame`.
    const Buffers& Mesh(const engine::Mesh& mesh, int64_t frame);
    // Deletes the meshes' buffers unused for 600 frames before `frame`.
    void EvictMeshes(int64_t frame);
    void Free();

private:
    struct MeshBuffers : Buffers {
        uint64_t id = 0;
        int64_t lastUsed = 0;
    };
    std::map<uint64_t, Buffers> patches_;
    std::vector<Buffers> live_;  // one per merged run of a frame, reused
    size_t liveUsed_ = 0;
    std::map<const engine::Mesh*, MeshBuffers> meshes_;
};

}  // namespace platform
