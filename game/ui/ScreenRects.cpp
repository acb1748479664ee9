/*
 * Does rectangle arithmetic for placing things on screen: OfVolume turns a collision box into a
 * screen rectangle, ShiftInside finds the move that brings one rectangle into another, and Moved
 * applies such a move.
 */
#include "game/ui/ScreenRects.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/SceneObject.h"

namespace oatvale {

namespace {

float ShiftAlong(float at, float size, float outerAt, float outerSize) {
    // Too large to fit, so it is centred: size 120 at 30 against 0 to 100 shifts by -40, to -10.
    if (size > outerSize) return outerAt + (outerSize - size) * 0.5f - at;
    if (at < outerAt) return outerAt - at;
    if (at + size > outerAt + outerSize) return outerAt + outerSize - at - size;
    return 0;
}

}  // namespace

engine::vec2 ScreenRects::ShiftInside(const engine::Rect& inner, const engine::Rect& outer) {
    return {ShiftAlong(inner.x, inner.width, outer.x, outer.width),
            ShiftAlong(inner.y, inner.height, outer.y, outer.height)};
}

bool ScreenRects::Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::Rect ScreenRects::Moved(engine::Rect r, engine::vec2 by) {
    r.x += by.x;
    r.y += by.y;
    return r;
}

engine::Rect ScreenRects::OfVolume(const engine::SceneObject& object, const engine::Camera& camera) {
    const auto* collider = object.GetComponent<engine::Collider>();
    // An empty rectangle tells the caller there is no volume.
    if (!collider) return {};
    const engine::Bounds b = collider->Bounds_();
    engine::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick the x, y and z side: corner 5 is max x, min y, max z.
        const engine::vec3 p{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                             corner & 4 ? b.Max().z : b.Min().z};
        const engine::vec3 s = camera.WorldToScreenPoint(p);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace oatvale
