#pragma once
#include <string>

#include "engine/render/SceneLight.h"

namespace platform {

// GlRenderer's linked programs and where their uniforms are (texts in GlShaders). The patch, edge
// filter, copy and interface programs are linked at the start; the two mesh programs on first
// use. Needs the renderer's GL context; Free before it goes.
class GlPrograms {
public:
    struct Mesh {
        unsigned program = 0;
        int mvp = -1, normalMat = -1, color = -1, tex = -1, lit = -1;
        bool failed = false;
    };
    struct Patch {
        unsigned program = 0;
        int viewProj = -1;
    };
    struct EdgeFilter {
        unsigned program = 0;
        int texel = -1, last = -1, at = -1;
    };
    struct EdgeMark {
        unsigned program = 0;
        int last = -1, at = -1;
    };
    struct Copy {
        unsigned program = 0;
        int at = -1;
    };
    struct Interface {
        unsigned program = 0;
        int rect = -1, screen = -1, color = -1, radius = -1, tex = -1, textured = -1;
    };

    GlPrograms() = default;
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    enum Set : unsigned { kPatches = 1, kEdgeFilter = 2, kCopyAndInterface = 4, kAll = 7 };
    // Links the programs every frame needs (or only those of `only`), their samplers on unit 0;
    // false with `error` (the driver's log) when one does not compile or link.
    bool Link(std::string& error, unsigned only = kAll);
    // The mesh program, plain or textured, its light set once; null when it does not link (logged
    // the first time).
    const Mesh* MeshFor(bool textured, const engine::SceneLight& light);
    void Free();

    // The edge filter's state and its two passes over the `count` vertices of the bound array, for
    // a width x height picture at offset (dx, dy). The frame and the shader warm-up both draw
    // through these, so the warm-up makes exactly the driver code the frame will ask for.
    static void BeginEdgePasses(unsigned sceneColor);
    void DrawEdgeMark(int width, int height, int dx, int dy, int count) const;
    void DrawEdgeFilter(int width, int height, int dx, int dy, int count) const;
    // Back to the world's depth state.
    static void EndEdgePasses();

    Patch patch[2];  // plain, textured
    EdgeFilter filter;
    EdgeMark mark;
    Copy copy;
    Interface ui;

private:
    Mesh mesh_[2];  // plain, textured
};

}  // namespace platform
