/*
 * Draws a picture for each farm item in code, from ellipses, lines, polygons and distance
 * functions on a pixel canvas. A table maps an item's name to its drawing function; Register gives
 * the sprite library one painter per entry, and each painter calls Paint, which looks the name up
 * again, draws on a fresh canvas and turns it into a sprite. The drawings are laid out around x =
 * 64 with y growing downwards, and later shapes cover earlier ones, so the order of calls within a
 * drawing matters.
 */
#include "game/content/ItemIcons.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"
#include "game/content/ModelNames.h"
#include "game/content/models/ModelKit.h"

namespace oatvale {
namespace {
using engine::Color;
using engine::PixelCanvas;
using engine::vec2;
using Paint = PixelCanvas::Paint;
using Style = PixelCanvas::Style;

// Outline width in canvas units, shared by Body, Flat and the juice glass so that all icons keep
// the same line weight.
constexpr float kLine = 4;

Color Dark(Color c) { return ModelKit::Shade(c, 0.55f); }
// Moves each channel 45% of the way to white and keeps alpha: a red of 0.80 becomes 0.80 + 0.20 x
// 0.45 = 0.89. Channels within 0 to 1 stay in that range.
Color Light(Color c) { return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, c.a}; }
// Lit from the top: a lighter top fading to the colour, outlined in its own dark shade.
Style Body(Color c) { return Style(Paint::Vertical(Light(c), c), Dark(c), kLine); }
Style Flat(Color c) { return Style(Paint::Solid(c), Dark(c), kLine); }
void Shine(PixelCanvas& p, vec2 at, vec2 radii) { p.Ellipse(at, radii, Color{1, 1, 1, 0.45f}, -30); }
// Has to be drawn before the item, which then covers the upper part of the soft ellipse. The width
// is a half-width, chosen per item to suit its base.
void GroundShadow(PixelCanvas& p, float width = 44) {
    Style s(Color{0, 0, 0, 0.22f});
    s.softness = 6;
    p.Ellipse({64, 112}, {width, 8}, s);
}

// Shared by everything made from the same item, so changing kApple recolours the fruit, the pie
// filling and the juice together. kGlass is translucent, so what lies behind it shows through.
const Color kCorn = palette::Yellow, kHusk = palette::Leaf, kPotato{0.80f, 0.60f, 0.36f, 1},
            kWheat = palette::Gold, kCarrot = palette::Orange, kEgg{0.98f, 0.93f, 0.82f, 1}, kMilk = palette::White,
            kApple = palette::Red, kPear{0.80f, 0.86f, 0.30f, 1}, kSack{0.82f, 0.68f, 0.46f, 1},
            kCrust{0.90f, 0.66f, 0.34f, 1}, kBread{0.86f, 0.58f, 0.28f, 1}, kCream{0.99f, 0.98f, 0.94f, 1},
            kButter{1.0f, 0.88f, 0.42f, 1}, kCheese{1.0f, 0.80f, 0.28f, 1}, kSoup{0.95f, 0.48f, 0.22f, 1},
            kBowl = palette::RoofBlue, kGlass{0.85f, 0.94f, 1.0f, 0.55f};

void Leaf(PixelCanvas& p, vec2 at, vec2 radii, float angle, Color c = kHusk) {
    p.Ellipse(at, radii, Flat(c), angle);
}

void Corn(PixelCanvas& p) {
    GroundShadow(p, 30);
    p.Ellipse({64, 62}, {21, 40}, Body(kCorn));
    for (int row = 0; row < 6; ++row)
        for (int col = -1; col <= 1; ++col)
            p.Circle({64 + float(col) * 10, 34 + float(row) * 10}, 3.0f, Color{1, 0.96f, 0.7f, 0.8f});
    // The husk leaves come after the kernels, so they wrap over the lower sides of the cob.
    Leaf(p, {44, 80}, {12, 34}, 20);
    Leaf(p, {84, 80}, {12, 34}, -20, ModelKit::Shade(kHusk, 1.15f));
    Shine(p, {54, 36}, {5, 12});
}

void Potato(PixelCanvas& p) {
    GroundShadow(p);
    p.Ellipse({64, 68}, {46, 34}, Body(kPotato), -12);
    for (vec2 spot : {vec2{46, 60}, vec2{74, 52}, vec2{82, 78}, vec2{56, 84}})
        p.Circle(spot, 3.5f, Dark(kPotato));
    Shine(p, {48, 50}, {12, 6});
}

// Three stalks fan out from the bottom: for dx = -18 the tilt is -10.8, so the stem runs from x =
// 58.6 at the foot to about 43.8 at the top. Four pairs of grains sit along each stalk's upper
// end.
void Wheat(PixelCanvas& p) {
    GroundShadow(p, 28);
    for (float dx : {-18.0f, 0.0f, 18.0f}) {
        const float tilt = dx * 0.6f;
        p.Line({64 + dx * 0.3f, 112}, {64 + dx + tilt * 0.2f, 40}, 5, Flat(ModelKit::Shade(kWheat, 0.85f)));
        for (int k = 0; k < 4; ++k) {
            const float y = 22 + float(k) * 10;
            p.Ellipse({64 + dx - 5 + tilt * 0.1f, y + 6}, {5, 8}, Flat(kWheat), 30);
            p.Ellipse({64 + dx + 5 + tilt * 0.1f, y + 6}, {5, 8}, Flat(kWheat), -30);
        }
    }
    // The band goes on last, to cover the stems where it ties them.
    p.RoundedRect({44, 84}, {40, 10}, 4, Flat(palette::RoofRed));
}

void Carrot(PixelCanvas& p) {
    GroundShadow(p, 28);
    Leaf(p, {54, 30}, {7, 17}, -25, palette::Leaf);
    Leaf(p, {74, 30}, {7, 17}, 25, palette::LeafLight);
    Leaf(p, {64, 26}, {7, 17}, 0, palette::Leaf);
    // Painted after the leaves so that the root's top edge at y = 42 hides their lower ends.
    p.Polygon({{40, 42}, {88, 42}, {66, 114}, {62, 114}}, Body(kCarrot));
    for (float y : {58.0f, 74.0f, 90.0f}) p.Line({54 + (y - 42) * 0.15f, y}, {66, y + 2}, 3, Dark(kCarrot));
    Shine(p, {52, 52}, {5, 10});
}

void Egg(PixelCanvas& p) {
    GroundShadow(p, 32);
    p.Fill(
        [](vec2 q) {
            // The value returned is negative inside the egg and zero on its edge. At y = 20 the
            // half-width shrinks to 34 x 0.73 = 24.8; from y = 64 down, the max holds it at 34,
            // without which the lower half would keep widening.
            const float above = std::max(0.0f, (64 - q.y) / 44);  // narrower towards the top
            const float rx = 34 * (1 - 0.27f * above);
            return (std::sqrt((q.x - 64) * (q.x - 64) / (rx * rx) + (q.y - 66) * (q.y - 66) / (44.0f * 44.0f)) - 1) * 34;
        },
        {28, 20}, {100, 112}, Body(kEgg));
    Shine(p, {50, 44}, {7, 13});
}

void Milk(PixelCanvas& p) {
    GroundShadow(p, 34);
    p.RoundedRect({52, 16}, {24, 16}, 4, Flat(palette::RoofBlue));
    p.Polygon({{50, 32}, {78, 32}, {92, 54}, {92, 108}, {36, 108}, {36, 54}}, Body(kMilk));
    p.RoundedRect({40, 64}, {48, 28}, 6, Flat(palette::RoofBlue));
    p.Circle({64, 78}, 8, Color{1, 1, 1, 0.9f});
    Shine(p, {46, 60}, {4, 14});
}

void Apple(PixelCanvas& p) {
    GroundShadow(p, 40);
    p.Circle({48, 70}, 34, Body(kApple));
    p.Circle({80, 70}, 34, Body(kApple));
    // The two circles cross at x = 64, y = 70 - sqrt(34² - 16²) = 40, so the stem starts exactly
    // in the dip between them.
    p.Line({64, 40}, {70, 18}, 6, Flat(palette::WoodDark));
    Leaf(p, {84, 24}, {16, 8}, -20);
    Shine(p, {42, 54}, {8, 14});
}

void Pear(PixelCanvas& p) {
    GroundShadow(p, 38);
    p.Fill(
        [](vec2 q) {
            const float big = glm::length(q - vec2(64, 80)) - 32, small = glm::length(q - vec2(64, 42)) - 20;
            const float k = 14;  // smooth union of the two balls
            // The blend acts only where the two distances differ by less than k; beyond that h is
            // 0 or 1 and the nearer ball's distance is returned. Where they are equal, as at (64,
            // 55) with -7 each, h is 0.5 and the result is -7 - 14 x 0.25 = -10.5, which fills out
            // the waist.
            const float h = std::clamp(0.5f + 0.5f * (small - big) / k, 0.0f, 1.0f);
            return small + (big - small) * h - k * h * (1 - h);
        },
        {30, 20}, {98, 114}, Body(kPear));
    p.Line({64, 24}, {70, 10}, 5, Flat(palette::WoodDark));
    Leaf(p, {80, 18}, {13, 6}, -20);
    Shine(p, {50, 66}, {7, 14});
}

// The mark colour tints the emblem on the front: five scattered grains when grains is true,
// otherwise two leaves, the second a different shade.
void Sack(PixelCanvas& p, Color mark, bool grains) {
    GroundShadow(p, 42);
    p.Polygon({{40, 36}, {88, 36}, {100, 104}, {28, 104}}, Body(kSack));
    p.RoundedRect({26, 92}, {76, 18}, 9, Body(kSack));
    p.Ellipse({64, 30}, {22, 10}, Body(kSack));
    p.RoundedRect({46, 34}, {36, 8}, 4, Flat(palette::RoofRed));
    if (grains) {
        for (vec2 g : {vec2{54, 66}, vec2{66, 60}, vec2{76, 70}, vec2{60, 78}, vec2{72, 84}})
            p.Ellipse(g, {5, 7}, Flat(mark), 30);
    } else {
        Leaf(p, {56, 72}, {9, 18}, -30, mark);
        Leaf(p, {74, 72}, {9, 18}, 30, ModelKit::Shade(mark, 1.15f));
    }
}

void Pie(PixelCanvas& p, Color filling) {
    GroundShadow(p, 50);
    p.Ellipse({64, 84}, {52, 20}, Flat(palette::Metal));
    p.Ellipse({64, 72}, {48, 22}, Body(kCrust));
    p.Ellipse({64, 68}, {40, 16}, Flat(filling));
    // The lattice bars lean towards the middle as they come down: the leftmost goes from x = 40 at
    // the top to 64 - 19.2 = 44.8 at the bottom.
    for (float x : {-24.0f, -8.0f, 8.0f, 24.0f}) p.Line({64 + x, 54}, {64 + x * 0.8f, 82}, 5, Flat(kCrust));
    p.Line({28, 68}, {100, 68}, 5, Flat(kCrust));
}

void Bread(PixelCanvas& p) {
    GroundShadow(p, 50);
    p.RoundedRect({14, 46}, {100, 56}, 28, Body(kBread));
    for (float x : {40.0f, 62.0f, 84.0f}) p.Line({x - 6, 58}, {x + 6, 76}, 5, Light(kBread));
    Shine(p, {38, 56}, {12, 5});
}

void Juice(PixelCanvas& p, Color juice) {
    GroundShadow(p, 34);
    p.Polygon({{36, 28}, {92, 28}, {86, 108}, {42, 108}}, Style(Paint::Solid(kGlass), ModelKit::Shade(palette::Glass, 0.6f), kLine));
    // The juice starts 20 units below the rim and stays just inside the glass walls, leaving the
    // top of the glass empty.
    p.Polygon({{39, 48}, {89, 48}, {85, 104}, {43, 104}}, Body(juice));
    p.Line({80, 14}, {68, 60}, 6, Flat(palette::White));
    // Anything other than exactly kApple gets the pear colour here, so callers must pass that
    // constant itself, and a third kind of juice needs its own case.
    p.Circle({40, 34}, 12, Flat(juice == kApple ? kApple : kPear));
    Shine(p, {50, 70}, {4, 18});
}

void SourCream(PixelCanvas& p) {
    GroundShadow(p, 42);
    p.RoundedRect({26, 44}, {76, 64}, 12, Body(kCream));
    p.RoundedRect({22, 32}, {84, 20}, 8, Flat(palette::RoofBlue));
    p.RoundedRect({38, 66}, {52, 22}, 6, Flat(palette::Glass));
    Shine(p, {36, 70}, {4, 14});
}

void Butter(PixelCanvas& p) {
    GroundShadow(p, 52);
    p.Ellipse({64, 92}, {54, 16}, Flat(palette::White));
    p.Polygon({{24, 66}, {76, 56}, {104, 70}, {104, 88}, {52, 98}, {24, 84}}, Body(kButter));
    // The top face repeats the block's upper three corners and adds (52, 80). The block's lower
    // corners lie 18 units beneath this face's, so to change the thickness move those three
    // together.
    p.Polygon({{24, 66}, {76, 56}, {104, 70}, {52, 80}}, Flat(Light(kButter)));
}

void Cheese(PixelCanvas& p) {
    GroundShadow(p, 48);
    p.Polygon({{16, 92}, {100, 40}, {112, 92}}, Body(kCheese));
    p.Polygon({{16, 92}, {112, 92}, {112, 108}, {16, 108}}, Flat(ModelKit::Shade(kCheese, 0.92f)));
    for (vec2 h : {vec2{70, 76}, vec2{92, 66}, vec2{50, 100}, vec2{88, 100}}) p.Circle(h, 5, Color{0.85f, 0.62f, 0.16f, 1});
}

void Bowl(PixelCanvas& p, bool cream) {
    GroundShadow(p, 50);
    p.Ellipse({64, 60}, {50, 14}, Flat(ModelKit::Shade(kBowl, 0.8f)));
    p.Ellipse({64, 60}, {44, 10}, Flat(kSoup));
    // Taking the larger of two distances keeps only what is inside both the ellipse and the
    // half-plane below y = 60. At (64, 80) they are -24 and -20, giving -20, inside; at (64, 50)
    // they are -34 and 10, giving 10, outside. The fill also covers the front halves of the rim
    // and soup, so those must be painted first.
    p.Fill([](vec2 q) {  // the bowl: the lower half of an ellipse
        const float e = (glm::length((q - vec2(64, 60)) / vec2(50, 44)) - 1) * 44;
        return std::max(e, 60 - q.y);
    }, {14, 60}, {114, 104}, Body(kBowl));
    p.RoundedRect({46, 100}, {36, 8}, 4, Flat(kBowl));
    for (vec2 s : {vec2{48, 58}, vec2{76, 62}}) p.Circle(s, 4, Flat(palette::Leaf));
    if (cream) {
        p.Ellipse({66, 54}, {18, 8}, Body(kCream));
        p.Ellipse({66, 48}, {10, 6}, Body(kCream));
    }
    for (float x : {48.0f, 64.0f, 80.0f}) p.Line({x, 36}, {x + 4, 20}, 4, Color{1, 1, 1, 0.5f});
}

// Built on the first call and kept from then on. The keys are the names Paint accepts and the
// endings of the sprite names; the lambdas fix the colour or variant for drawings that serve
// several items.
const std::map<std::string, std::function<void(PixelCanvas&)>>& Painters() {
    static const std::map<std::string, std::function<void(PixelCanvas&)>> painters = {
        {"Corn", Corn},
        {"Potato", Potato},
        {"Wheat", Wheat},
        {"Carrot", Carrot},
        {"Egg", Egg},
        {"Milk", Milk},
        {"Apple", Apple},
        {"Pear", Pear},
        {"CowFeed", [](PixelCanvas& p) { Sack(p, palette::Leaf, false); }},
        {"ChickenFeed", [](PixelCanvas& p) { Sack(p, palette::Yellow, true); }},
        {"ApplePie", [](PixelCanvas& p) { Pie(p, kApple); }},
        {"PearPie", [](PixelCanvas& p) { Pie(p, kPear); }},
        {"Bread", Bread},
        {"AppleJuice", [](PixelCanvas& p) { Juice(p, kApple); }},
        {"PearJuice", [](PixelCanvas& p) { Juice(p, kPear); }},
        {"SourCream", SourCream},
        {"Butter", Butter},
        {"Cheese", Cheese},
        {"Soup", [](PixelCanvas& p) { Bowl(p, false); }},
        {"SoupWithSourCream", [](PixelCanvas& p) { Bowl(p, true); }},
    };
    return painters;
}
}  // namespace

// An unknown item gives a null sprite, which callers must expect. Nothing is cached here: each
// call draws the icon anew.
engine::SpriteRef ItemIcons::Paint(const std::string& item) {
    const auto it = Painters().find(item);
    if (it == Painters().end()) return nullptr;
    PixelCanvas canvas(kSize, kSize);
    it->second(canvas);
    return canvas.ToSprite(models::IconPrefix + item);
}

// A name the sprite library already has is left alone, so an existing picture wins over the drawn
// one. Each lambda owns a copy of the item name, and the drawing happens only when the lambda is
// called.
void ItemIcons::Register() {
    for (const auto& [item, painter] : Painters())
        if (!engine::SpriteLibrary::Has(models::IconPrefix + item))
            engine::SpriteLibrary::AddPainter(models::IconPrefix + item, [name = item] { return Paint(name); });
}

}  // namespace oatvale
