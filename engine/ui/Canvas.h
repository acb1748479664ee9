#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class SceneObject;

// Root of an interface tree. Layouts are authored at the reference resolution; the scale factor
// blends the width and height ratios (logarithmically, by matchWidthOrHeight) so the same layout
// fits any window and keeps its proportions. It never drops below minScaleFactor times the
// display's scale, so texts stay legible on small screens (panels then adapt to a canvas that is
// smaller in canvas units).
class Canvas final : public Component {
public:
    vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    // On a landscape screen of a squarer shape than the reference (4:3, 16:10), the canvas keeps
    // at least the reference width, so panels laid out side by side for it still fit side by side;
    // the least scale still wins.
    bool landscapeKeepsReferenceWidth = false;
    // Pixels per canvas unit at least, on a display of scale 1.
    float minScaleFactor = 0;
    // Draw order between canvases: lower first.
    int sortingOrder = 0;

    float ScaleFactor() const;
    static float ScaleFactorFor(vec2 screen, vec2 reference, float match, float minScale = 0,
                                bool landscapeKeepsReferenceWidth = false);
    // The canvas size in canvas units.
    vec2 SizeInUnits() const;

    // Pixels per point of the display the window is on: 2 on a double-density display. The
    // platform sets it; 1 by default and in headless runs.
    static float DisplayScale() { return displayScale_; }
    static void SetDisplayScale(float scale) { displayScale_ = scale > 0 ? scale : 1; }

    // The interface root of the scene: the active object named "Canvas" with a Canvas.
    static SceneObject* FindRoot(const Scene& scene);

private:
    static inline float displayScale_ = 1;
};

}  // namespace engine
