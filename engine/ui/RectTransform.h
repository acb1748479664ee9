#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

// Placement of an interface widget inside its parent's rectangle. Anchors and pivot are fractions
// of the parent's rectangle; anchoredPosition and sizeDelta are in canvas units, which the canvas
// scales to pixels (see Canvas). Screen pixels run from the bottom-left, y up.
class RectTransform final : public Component {
public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0, 0};
    vec2 sizeDelta{100, 100};

    // The rectangle in screen pixels, from the parent chain.
    Rect ScreenRect() const;
    // The same, given the parent's rectangle and the canvas scale (the tree walks use this).
    Rect ComputeRect(const Rect& parentRect, float scale) const;
    Rect ParentScreenRect() const;
    // Pixels per canvas unit of the canvas this widget is under (1 when there is none).
    float ScaleFactor() const;
    // Size of the rectangle in canvas units.
    vec2 Size() const;

    std::optional<vec2> ScreenCenter() const override;

    // Moves the widget so that its pivot sits on the screen point (pixels).
    void SetScreenPosition(vec2 screenPoint);
    // Sets the size along one axis in canvas units, whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Common placements.
    void Stretch(float inset = 0);
    void Place(vec2 anchor, vec2 pivotPoint, vec2 position, vec2 size);

private:
    // The screen rectangle and the canvas scale from one walk up the parents.
    Rect RectAndScale(float& scale) const;
};

}  // namespace engine
