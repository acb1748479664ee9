/*
 * Paints soft-edged shapes into a float image. A shape method passes Fill a signed distance
 * function, negative inside and positive outside, with a box around the shape; Fill runs Cover for
 * the outline and then for the fill, and Cover turns distance into coverage and blends. Colours in
 * pixels_ are already multiplied by their alpha, so At and ToSprite divide it out again. Later
 * shapes paint over earlier ones.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
vec4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }

vec4 Evaluate(const PixelCanvas::Paint& p, vec2 pos, vec2 lo, vec2 hi) {
    using Kind = PixelCanvas::Paint::Kind;
    if (p.kind == Kind::Solid) return V4(p.a);
    float t = 0;
    // A box without height takes the first colour. With lo.y = 10 and hi.y = 30, y = 15 lies a
    // quarter of the way to p.b.
    if (p.kind == Kind::Vertical) t = hi.y > lo.y ? (pos.y - lo.y) / (hi.y - lo.y) : 0;
    else t = glm::length(pos - p.centre) / std::max(p.radius, 1e-3f);
    return glm::mix(V4(p.a), V4(p.b), std::clamp(t, 0.0f, 1.0f));
}

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point on the segment, and the floor under the divisor lets a
    // segment of no length act as a point.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}
}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : pixels_(size_t(std::max(width, 1)) * size_t(std::max(height, 1)), vec4(0)), width_(std::max(width, 1)),
      height_(std::max(height, 1)) {}

void PixelCanvas::Cover(const Shape& shape, vec2 lo, vec2 hi, const Paint& paint, float grow, float softness) {
    const float pad = grow + softness + 1;
    const int x0 = std::max(0, int(std::floor(lo.x - pad))), y0 = std::max(0, int(std::floor(lo.y - pad)));
    const int x1 = std::min(width_ - 1, int(std::ceil(hi.x + pad))), y1 = std::min(height_ - 1, int(std::ceil(hi.y + pad)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float d = shape(p) - grow;
            // Coverage is one half on the edge itself and reaches 0 and 1 half the softness
            // outside and inside it: at softness 1, d = -0.25 gives 0.75.
            const float coverage = std::clamp(0.5f - d / std::max(softness, 1e-3f), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            vec4 src = Evaluate(paint, p, lo, hi);
            const float a = src.w * coverage;
            vec4& dst = pixels_[size_t(y) * size_t(width_) + size_t(x)];
            dst = vec4(vec3(src) * a, a) + dst * (1 - a);
        }
}

void PixelCanvas::Fill(const Shape& shape, vec2 lo, vec2 hi, const Style& style) {
    // The outline is the whole shape grown by the outline width and laid underneath, so it shows
    // through a translucent fill.
    if (style.outlineWidth > 0 && style.outline.a > 0)
        Cover(shape, lo, hi, Paint::Solid(style.outline), style.outlineWidth, style.softness);
    Cover(shape, lo, hi, style.fill, 0, style.softness);
}

void PixelCanvas::Circle(vec2 c, float r, const Style& style) {
    Fill([=](vec2 p) { return glm::length(p - c) - r; }, c - vec2(r), c + vec2(r), style);
}

void PixelCanvas::Ellipse(vec2 c, vec2 radii, const Style& style, float rotationDegrees) {
    const float a = glm::radians(rotationDegrees), cs = std::cos(a), sn = std::sin(a);
    // A square of the larger radius holds the ellipse at any angle. Scaling by the smaller one
    // only estimates the distance when the radii differ: with 20 and 10, a point 2 pixels past the
    // long end measures 1.
    const float small = std::min(radii.x, radii.y), big = std::max(radii.x, radii.y);
    Fill(
        [=](vec2 p) {
            const vec2 d = p - c;
            const vec2 local{d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
            return (glm::length(local / radii) - 1) * small;
        },
        c - vec2(big), c + vec2(big), style);
}

void PixelCanvas::RoundedRect(vec2 topLeft, vec2 size, float radius, const Style& style) {
    const vec2 half = size * 0.5f, centre = topLeft + half;
    // A corner cannot exceed half the shorter side: size 20 x 10 with radius 8 gives 5, fully
    // round ends.
    const float r = std::min({radius, half.x, half.y});
    Fill(
        [=](vec2 p) {
            const vec2 q = glm::abs(p - centre) - half + vec2(r);
            return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        topLeft, topLeft + size, style);
}

void PixelCanvas::Polygon(const std::vector<vec2>& pts, const Style& style) {
    if (pts.size() < 3) return;
    vec2 lo = pts.front(), hi = lo;
    for (vec2 p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
    Fill(
        [pts](vec2 p) {
            float d = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
                // Each edge that a ray to the right crosses flips the state, so concave outlines
                // work. Horizontal edges fail the first test, which keeps the divisor off zero.
                if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        lo, hi, style);
}

void PixelCanvas::Line(vec2 a, vec2 b, float width, const Style& style) {
    const float r = width * 0.5f;
    Fill([=](vec2 p) { return SegmentDistance(p, a, b) - r; }, glm::min(a, b) - vec2(r), glm::max(a, b) + vec2(r), style);
}

Color PixelCanvas::At(int x, int y) const {
    const vec4 p = pixels_.at(size_t(y) * size_t(width_) + size_t(x));
    if (p.w <= 0) return {0, 0, 0, 0};
    return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

SpriteRef PixelCanvas::ToSprite(const std::string& name) const {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = width_;
    s->height = height_;
    s->rgba.resize(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const vec4 p = pixels_[i];
        // White at half coverage, stored as 0.5 in all four channels, leaves as 255, 255, 255,
        // 128.
        const vec3 straight = p.w > 0 ? vec3(p) / p.w : vec3(0);
        const vec4 out{straight, p.w};
        for (int k = 0; k < 4; ++k) s->rgba[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255));
    }
    return s;
}

}  // namespace engine
