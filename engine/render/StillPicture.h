#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Bounds.h"
#include "engine/Math.h"

namespace engine {

// What a frame's still patches can take from the picture of them kept from an earlier frame.
// The camera is orthographic, so panning moves everything on the screen alike: with the world
// drawn on whole pixels, a pan is the kept picture shifted by whole pixels, and only the strips it
// uncovers are drawn again. Depth is kept along the view from where the kept picture was made, so
// its depth values stay right for what is drawn over it.
class StillPicture {
public:
    // Pixels, bottom-left origin, x1 and y1 past the end.
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        bool Meets(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        bool operator==(const Rect&) const = default;
    };
    struct Patch {
        uint64_t id = 0;
        uint32_t version = 0, textureVersion = 0;
        Rect rect;  // every pixel the patch may cover
        bool operator==(const Patch&) const = default;
    };
    // Everything the picture of the still patches depends on, in drawing order.
    struct Key {
        glm::mat4 viewProj{1.0f};
        int width = 0, height = 0;
        Color background;
        int blendedCut = 0;  // blended patches up to this sort order are in the picture
        std::vector<Patch> patches;
        bool operator==(const Key&) const = default;
    };
    // How a frame gets its still picture from the kept one: shifted by (dx, dy) pixels, with the
    // strips it uncovers drawn afresh.
    struct Plan {
        bool fromKept = false;
        int dx = 0, dy = 0;
        std::vector<Rect> strips;
    };
    static Plan From(const Key& kept, const Key& now);

    // The same projection and view direction, so the two pictures differ by a shift at most.
    static bool SameShape(const glm::mat4& a, const glm::mat4& b);
    // viewProj with its screen offset rounded to whole pixels of a width x height picture.
    static glm::mat4 WholePixels(const glm::mat4& viewProj, int width, int height);
    // The pixels a world box may cover, a pixel of margin around.
    static Rect OnScreen(const Bounds& world, const glm::mat4& viewProj, int width, int height);
};

}  // namespace engine
