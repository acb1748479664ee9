#pragma once

namespace engine {
class SceneObject;
}

namespace oatvale {

// Puts an interface panel on the screen projection of a world point: the anchor's position raised
// by yOffset along world up, through the main camera.
class WorldAnchoredPlacement {
public:
    // False (and nothing moves) without a main camera or when the point is behind it.
    static bool Place(engine::SceneObject& panel, const engine::SceneObject& anchor, float yOffset);
};

}  // namespace oatvale
