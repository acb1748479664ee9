/*
 * Paints the icon back to front on a pixel canvas: sky, hill, sun, then the house. The picture's
 * coordinates pass through at() and len(), which scale the 128-unit drawing to the asked size,
 * while the maskable ground is measured on the whole square.
 */
#include "game/content/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelCanvas.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::PixelCanvas;
using engine::vec2;
using Fill = PixelCanvas::Paint;
using Style = PixelCanvas::Style;

constexpr Color kSky{0.55f, 0.78f, 0.93f, 1};  // the page's background, #8cc7ed
constexpr Color kSkyTop{0.42f, 0.68f, 0.90f, 1};
constexpr Color kSun{1.0f, 0.86f, 0.36f, 1};

Color Dark(Color c) { return ModelKit::Shade(c, 0.55f); }
Style Outlined(Fill p, Color c, float line) { return Style(p, Dark(c), line); }

}  // namespace

engine::SpriteRef AppIcon::Paint(int size, bool maskable) {
    PixelCanvas p(size, size);
    const float s = float(size) / 128.0f;
    // Drawn on a 128-unit square; a maskable icon's picture shrinks into its safe circle.
    const float k = maskable ? s * 0.8f : s;
    // Shrinking to 0.8 leaves a fifth spare, a tenth on each side. At size 512, k is 3.2 and o is
    // 51.2, so unit 64 still lands on 256, the middle.
    const float o = maskable ? float(size) * 0.1f : 0;
    auto at = [&](float x, float y) { return vec2{o + x * k, o + y * k}; };
    auto len = [&](float v) { return v * k; };
    const float line = len(3.5f);

    const Fill sky = Fill::Vertical(kSkyTop, kSky);
    if (maskable) {
        // No rounded corners and no inset here: the sky must reach every edge, whatever shape is
        // cropped from it.
        p.RoundedRect({0, 0}, {float(size), float(size)}, 0, sky);
        p.Ellipse({float(size) * 0.5f, float(size) * 1.02f}, {float(size) * 0.75f, float(size) * 0.36f},
                  Fill::Vertical(palette::GrassLight, palette::GrassDark));
    } else {
        p.RoundedRect(at(4, 4), {len(120), len(120)}, len(26), sky);
        // The hill stays inside the tile's rounded bottom.
        p.Fill([&](vec2 q) {
            const vec2 c = at(64, 131), r{len(74), len(46)};
            const float dx = (q.x - c.x) / r.x, dy = (q.y - c.y) / r.y;
            // Roughly the distance to the ellipse's outline, negative inside. Near the outline the
            // squared term grows twice as fast as the distance, hence the half: a tenth beyond the
            // top it gives 4.83 units for a true 4.6.
            const float hill = (dx * dx + dy * dy - 1) * std::min(r.x, r.y) * 0.5f;
            const vec2 lo = at(4, 4), hi = at(124, 124);
            const float rad = len(26);
            // The distance to the tile's inner rectangle less the corner radius, which is negative
            // inside the rounded tile.
            const float cx = std::clamp(q.x, lo.x + rad, hi.x - rad), cy = std::clamp(q.y, lo.y + rad, hi.y - rad);
            const float tile = std::hypot(q.x - cx, q.y - cy) - rad;
            // The larger of the two is negative only where both are, so the hill is cut off at the
            // tile's edge.
            return std::max(hill, tile);
        }, at(0, 60), at(128, 128), Fill::Vertical(palette::GrassLight, palette::GrassDark));
    }
    p.Circle(at(98, 30), len(13), Fill::Radial(Color{1, 0.95f, 0.65f, 1}, kSun, at(98, 30), len(13)));

    // The farmhouse: cream walls, the red roof, a wooden door and a window.
    Style shadow(Color{0, 0, 0, 0.2f});
    shadow.softness = len(2);
    p.Ellipse(at(62, 106), {len(40), len(7)}, shadow);
    // The walls go before the roof, whose base at 64 covers their top at 60. The door, painted
    // later, ends at 104 like the walls and is centred on 62 under the ridge.
    p.RoundedRect(at(30, 60), {len(64), len(44)}, len(3), Outlined(Fill::Vertical(palette::Wall, palette::Wall), palette::Wall, line));
    p.Polygon({at(22, 64), at(62, 26), at(102, 64)},
              Outlined(Fill::Vertical(ModelKit::Shade(palette::RoofRed, 1.15f), palette::RoofRed), palette::RoofRed, line));
    p.RoundedRect(at(53, 76), {len(18), len(28)}, len(3), Outlined(Fill::Solid(palette::Wood), palette::Wood, line));
    p.RoundedRect(at(76, 70), {len(12), len(12)}, len(2), Outlined(Fill::Solid(kSky), palette::WoodDark, len(2.5f)));
    p.RoundedRect(at(36, 70), {len(12), len(12)}, len(2), Outlined(Fill::Solid(kSky), palette::WoodDark, len(2.5f)));
    return p.ToSprite(maskable ? "AppIconMaskable" : "AppIcon");
}

}  // namespace oatvale
