#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class SceneObject;

// Root of an interface tree. Layouts are authored at the reference resolution; the scale factor
// blends the width and height ratios (logarithmically, by matchWidthOrHeight) so the same layout
// fits any window and keeps its proportions.
class Canvas : public Component {
public:
    vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // Draw order between canvases: lower first.
    int sortingOrder = 0;

    float ScaleFactor() const;
    static float ScaleFactorFor(vec2 screen, vec2 reference, float match);

    // The interface root of the scene: the active object named "Canvas" with a Canvas.
    static SceneObject* FindRoot(const Scene& scene);
};

}  // namespace engine
