/*
 * Keeps a pulsing glow and its badge on the screen's edge toward a mark that is out of view.
 * Create makes the two on the canvas and puts the component on the glow; LateUpdate then projects
 * the mark through the main camera, has PlaceFor turn that point into an edge position, and moves
 * or hides both. When the mark goes, they are destroyed.
 */
#include "game/ui/WaveWarningPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetFactory.h"

namespace oatvale {

WaveWarningPointer* WaveWarningPointer::Create(engine::SceneObject& canvas, engine::SceneObject& mark) {
    using W = engine::WidgetFactory;
    engine::SceneObject* root = W::Create(canvas, kName, {0, 0}, {0.5f, 0.5f}, {0, 0}, {kLength, kThickness});
    // Over the HUD, which fills most of the top edge, but never in the way of a tap.
    W::AddImage(*root, kColor, kThickness / 2, false);
    engine::SceneObject* badge = W::Create(canvas, std::string(kName) + "Badge", {0, 0}, {0.5f, 0.5f}, {0, 0},
                                           {kBadgeSide, kBadgeSide});
    W::AddImage(*badge, {0.86f, 0.16f, 0.13f, 1}, kBadgeSide / 2, false);
    engine::SceneObject* sign = W::CreateStretched(*badge, "Sign");
    W::AddText(*sign, "!", 34, {1, 1, 1, 1}, engine::TextAlign::Center, true);
    auto* pointer = root->AddComponent<WaveWarningPointer>();
    pointer->mark = &mark;
    pointer->glow = root;
    pointer->badge = badge;
    return pointer;
}

// Stretches the line from the screen's centre toward the mark until it meets the nearer edge. On
// 800x600 a mark at (1000, 900), in front of the camera, gives d = (600, 600), reachX = 387/600
// and reachY = 287/600; the smaller wins, so the point is (687, 587) and sideEdge stays false.
WaveWarningPointer::Placement WaveWarningPointer::PlaceFor(const engine::vec3& point, engine::vec2 size) {
    Placement placement;
    const engine::vec2 centre = size * 0.5f;
    const engine::vec2 p{point.x, point.y};
    const float m = kInViewMargin;
    if (point.z > 0 && p.x >= m && p.x <= size.x - m && p.y >= m && p.y <= size.y - m) return placement;
    engine::vec2 d = p - centre;
    // Behind the camera the projection comes out mirrored.
    if (point.z <= 0) d = -d;
    // A mark projected exactly onto the centre gives no direction; without this fallback the glow
    // would land mid-screen.
    if (d.x == 0 && d.y == 0) d = {0, 1};
    const float inset = kThickness / 2;
    const float reachX = d.x != 0 ? (centre.x - inset) / std::abs(d.x) : std::numeric_limits<float>::max();
    const float reachY = d.y != 0 ? (centre.y - inset) / std::abs(d.y) : std::numeric_limits<float>::max();
    placement.shown = true;
    placement.sideEdge = reachX <= reachY;
    placement.point = centre + d * std::min(reachX, reachY);
    return placement;
}

void WaveWarningPointer::LateUpdate() {
    engine::SceneObject* target = mark.Get();
    engine::SceneObject* self = glow.Get();
    if (!target || target->IsDestroyRequested()) {
        // The badge is an object of its own, so destroying the glow alone would leave it behind.
        if (engine::SceneObject* b = badge.Get()) engine::Destroy(b);
        engine::Destroy(GetObject());
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    auto* rect = self ? self->GetComponent<engine::RectTransform>() : nullptr;
    auto* image = self ? self->GetComponent<engine::Image>() : nullptr;
    if (!camera || !rect || !image) return;
    const engine::vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    const Placement placement = PlaceFor(camera->WorldToScreenPoint(target->GetTransform().Position()), screen);
    // Swings between 0 and 1, 1.5 times a second, which moves the shown glow's alpha between
    // 0.4675 and 0.85.
    const float phase = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * 1.5f * 6.2831853f);
    image->color = kColor;
    image->color.a = placement.shown ? kColor.a * (0.55f + 0.45f * phase) : 0;
    engine::SceneObject* sign = badge.Get();
    if (sign) sign->SetActive(placement.shown);
    if (!placement.shown) return;
    rect->sizeDelta = placement.sideEdge ? engine::vec2{kThickness, kLength} : engine::vec2{kLength, kThickness};
    rect->SetScreenPosition(placement.point);
    if (auto* badgeRect = sign ? sign->GetComponent<engine::RectTransform>() : nullptr) {
        // Canvas units become pixels here, since the clamp works in screen points. At scale 1 on
        // 800x600, a glow at (687, 587) puts the badge at (687, 530).
        const float inset = kBadgeInset * rect->ScaleFactor();
        // Screen points count up from the bottom edge.
        const engine::vec2 at{std::clamp(placement.point.x, inset, screen.x - inset),
                              std::clamp(placement.point.y, inset, screen.y - std::max(inset, kTopRowPixels))};
        badgeRect->SetScreenPosition(at);
    }
}

}  // namespace oatvale
