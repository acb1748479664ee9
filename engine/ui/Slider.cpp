/*
 * Draws a bar whose fill width follows a value kept within 0 to 1, adding the background before
 * the fill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is caught first because std::clamp would hand it back unchanged.
void Slider::SetValue(float v) { value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void Slider::Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const {
    const float radius = std::min(cornerRadius * scale, rect.height * 0.5f);
    DrawCommand2D bg;
    bg.kind = DrawCommand2D::Kind::Rect;
    bg.rect = rect;
    bg.color = Multiply(Multiply(backgroundColor, color), tint);
    bg.cornerRadius = radius;
    out.Add(bg);
    if (value_ <= 0) return;
    const float pad = padding * scale;
    Rect inner{rect.x + pad, rect.y + pad, std::max(0.0f, rect.width - 2 * pad), std::max(0.0f, rect.height - 2 * pad)};
    DrawCommand2D fill = bg;
    fill.rect = {inner.x, inner.y, inner.width * value_, inner.height};
    fill.color = Multiply(Multiply(fillColor, color), tint);
    // The inner corner shrinks by the padding, and half the fill's width caps it: radius 10, pad 2
    // and a fill 6 wide give 3.
    fill.cornerRadius = std::min(std::max(0.0f, radius - pad), fill.rect.width * 0.5f);
    out.Add(fill);
}

}  // namespace engine
