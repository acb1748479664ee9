#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class RectTransform;

// Something a widget paints inside its rectangle. raycastTarget decides whether the interface
// hit test sees it.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Painted after the rest of its canvas and outside any clipping: a picture being dragged out of
    // a scrolling strip. Its children float with it; the hit test does not see it.
    bool floating = false;

    // The colour's alpha alone, so that a fade keeps the colour.
    float Opacity() const { return color.a; }
    void SetOpacity(float a) { color.a = a; }

    // Paints into the list. tint multiplies every colour (pressed and disabled looks).
    virtual void Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const = 0;

    RectTransform* GetRectTransform() const;
    std::optional<vec2> ScreenCenter() const override;

    static Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

}  // namespace engine
