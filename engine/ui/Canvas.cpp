/*
 * Turns the screen's pixel size into a scale of pixels per canvas unit, derives the canvas size in
 * units from it, and finds a scene's interface root. The scale is worked out from Screen on every
 * call, so nothing here has to be refreshed after a resize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

float Canvas::ScaleFactorFor(vec2 screen, vec2 reference, float match, float minScale,
                             bool landscapeKeepsReferenceWidth) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return std::max(1.0f, minScale);
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // A 2560x720 screen on a 1280x720 reference gives logs 1 and 0, so match 0.5 yields 2^0.5,
    // about 1.41.
    float scale = std::exp2(lw + (lh - lw) * m);
    if (landscapeKeepsReferenceWidth && screen.x >= screen.y) scale = std::min(scale, screen.x / reference.x);
    return std::max(scale, minScale);
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                          referenceResolution, matchWidthOrHeight, minScaleFactor * displayScale_,
                          landscapeKeepsReferenceWidth);
}

vec2 Canvas::SizeInUnits() const {
    return vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} / ScaleFactor();
}

SceneObject* Canvas::FindRoot(const Scene& scene) {
    // Roots are tried first, so a nested object of the same name cannot win over a usable root.
    for (const auto& root : scene.Roots())
        if (root->Name() == "Canvas" && root->ActiveInHierarchy() && !root->IsDestroyRequested() &&
            root->GetComponent<Canvas>())
            return root.get();
    SceneObject* found = scene.Find("Canvas");
    return found && found->GetComponent<Canvas>() ? found : nullptr;
}

}  // namespace engine
