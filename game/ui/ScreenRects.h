#pragma once
#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace oatvale {

// Rectangles in screen pixels (origin bottom-left, y up) that panels are kept inside or clear of.
class ScreenRects {
public:
    // How far to move `inner` to bring it inside `outer`; one larger than `outer` is centred on it
    // along that side.
    static engine::vec2 ShiftInside(const engine::Rect& inner, const engine::Rect& outer);
    static bool Overlap(const engine::Rect& a, const engine::Rect& b);
    static engine::Rect Moved(engine::Rect r, engine::vec2 by);
    // The screen box of an object's collision volume through the camera; empty (zero size) when
    // it has none.
    static engine::Rect OfVolume(const engine::SceneObject& object, const engine::Camera& camera);
};

}  // namespace oatvale
