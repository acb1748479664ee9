#include "game/ui/WorldAnchoredPlacement.h"

#include "engine/Camera.h"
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
    return true;
}

}  // namespace oatvale
