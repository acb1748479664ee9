#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A small CPU painter for icons and soft textures: anti-aliased shapes with solid, vertical or
// radial fills and optional outlines, composited source-over. Pixel coordinates with the origin at
// the top-left, y down, like the sprite rows. Works headless, no GPU needed.
class PixelCanvas {
public:
    struct Paint {
        enum class Kind { Solid, Vertical, Radial };
        Kind kind = Kind::Solid;
        Color a;  // solid colour, top colour, or centre colour
        Color b;  // bottom colour or edge colour
        vec2 centre{0, 0};
        float radius = 1;
        static Paint Solid(Color c) { return {Kind::Solid, c, c}; }
        static Paint Vertical(Color top, Color bottom) { return {Kind::Vertical, top, bottom}; }
        static Paint Radial(Color centreColor, Color edge, vec2 centre, float radius) {
            return {Kind::Radial, centreColor, edge, centre, radius};
        }
    };
    struct Style {
        Paint fill;
        Color outline{0, 0, 0, 0};
        float outlineWidth = 0;
        float softness = 1;  // edge blur in pixels; large values make soft blobs
        Style(Paint p) : fill(p) {}  // NOLINT: a paint is a style without outline
        Style(Color c) : fill(Paint::Solid(c)) {}  // NOLINT
        Style(Paint p, Color line, float width) : fill(p), outline(line), outlineWidth(width) {}
    };
    // Signed distance in pixels: negative inside.
    using Shape = std::function<float(vec2)>;

    PixelCanvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Circle(vec2 centre, float radius, const Style& style);
    void Ellipse(vec2 centre, vec2 radii, const Style& style, float rotationDegrees = 0);
    void RoundedRect(vec2 topLeft, vec2 size, float radius, const Style& style);
    void Polygon(const std::vector<vec2>& points, const Style& style);
    void Line(vec2 from, vec2 to, float width, const Style& style);
    // Any shape inside the box lo..hi.
    void Fill(const Shape& shape, vec2 lo, vec2 hi, const Style& style);

    Color At(int x, int y) const;  // straight alpha
    SpriteRef ToSprite(const std::string& name) const;

private:
    void Cover(const Shape& shape, vec2 lo, vec2 hi, const Paint& paint, float grow, float softness);
    std::vector<vec4> pixels_;  // premultiplied
    int width_;
    int height_;
};

}  // namespace engine
