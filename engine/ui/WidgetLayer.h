#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Scene;
class SceneObject;

// The interface as a whole: the hit test and the draw list walk every canvas tree in draw order
// (canvases by sorting order; within one, parents before children, earlier siblings first, so
// later siblings and deeper children lie on top).
class WidgetLayer {
public:
    // Installs the hit test and the draw source for the current engine.
    static void Install();

    // Every hit-test target under the point, topmost first.
    static std::vector<SceneObject*> HitAll(const Scene& scene, vec2 screenPoint);
    static void Fill(const Scene& scene, DrawList2D& out);
};

}  // namespace engine
