#include "game/ui/WorldAnchoredPlacement.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace oatvale {

bool WorldAnchoredPlacement::Place(engine::SceneObject& panel, const engine::SceneObject& anchor, float yOffset) {
    engine::Camera* camera = engine::Camera::Main();
    auto* rect = panel.GetComponent<engine::RectTransform>();
    if (!camera || !rect) return false;
    const engine::vec3 world = anchor.GetTransform().Position() + engine::axis::Up * yOffset;
    const engine::vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z < 0) return false;
    rect->SetScreenPosition({screen.x, screen.y});
    // A building near the edge of the screen keeps its panel whole on the screen; one that is off
    // the screen takes its panel with it.
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (screen.x < 0 || screen.x > w || screen.y < 0 || screen.y > h) return true;
    const engine::Rect r = rect->ScreenRect();
    const float margin = 8;
    engine::vec2 shift{0, 0};
    if (r.x < margin) shift.x = margin - r.x;
    else if (r.x + r.width > w - margin) shift.x = std::min(0.0f, w - margin - r.x - r.width);
    if (r.y < margin) shift.y = margin - r.y;
    else if (r.y + r.height > h - margin) shift.y = std::min(0.0f, h - margin - r.y - r.height);
    if (shift != engine::vec2{0, 0}) rect->anchoredPosition += shift / rect->ScaleFactor();
    return true;
}

}  // namespace oatvale
