#pragma once
#include <string>

namespace platform {

// The sources of GlRenderer's programs, put together from platform/sdl/shaders/*.glsl (compiled
// in by shaders/Shaders.cmake). The texts are those the drivers' program caches have seen: a
// change to a byte here costs every player's first start a recompile.
class GlShaders {
public:
    // Lit per corner: the meshes are faceted (one normal per face), so this is the same light as
    // per pixel at a fraction of the fill cost. Both sides are lit; the fragment picks the one it
    // shows.
    static std::string MeshVertex();
    // textured: sprites and textured materials; the plain variant never pays for a texture fetch
    // on a software rasteriser.
    static std::string MeshFragment(bool textured);
    // Merged patches come lit and in world space; blended ones are textured (the soft shadows).
    static std::string PatchVertex();
    static std::string PatchFragment(bool textured);
    // The parts of the screen a pass covers, as rectangles in clip space: the whole screen, or
    // where the picture changed.
    static std::string AreasVertex();
    // The edge filter, from the world picture into the finished one, in two passes (edge.glsl
    // holds what both share). The first copies the picture and marks in the depth buffer the
    // pixels whose brightness steps against one of their four neighbours (depth 0). The second,
    // drawn at depth 0.5 with GREATER, runs only on those marks: a shader branch would not spare
    // the flat pixels on a CPU rasteriser, which shades every lane of a block, while its depth
    // test skips whole blocks. It blends along the edge with up to four bilinear taps.
    static std::string EdgeMarkFragment();
    static std::string EdgeFilterFragment();
    // A picture scrolled in place (WrappedPicture) drawn pixel for pixel onto the window: a CPU
    // rasteriser blits onto the window's pixel format with shaders of its own, compiled in the
    // first frame (about 40 ms on llvmpipe).
    static std::string CopyFragment();
    // The interface's boxes, images and texts; rounded corners by distance to the rectangle,
    // anti-aliased over one pixel.
    static std::string UiVertex();
    static std::string UiFragment();
};

}  // namespace platform
