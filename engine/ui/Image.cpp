/*
 * Turns the image into one draw command, a sprite or a plain rectangle, and adds nothing when the
 * tinted alpha is zero or less.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const {
    DrawCommand2D c;
    c.color = Multiply(color, tint);
    if (c.color.a <= 0) return;
    c.cornerRadius = std::min(cornerRadius * scale, std::min(rect.width, rect.height) * 0.5f);
    c.rect = rect;
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        c.kind = DrawCommand2D::Kind::Image;
        c.sprite = sprite;
        if (preserveAspect) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            float w = rect.width, h = rect.height;
            // A 200x100 sprite (aspect 2) in a 100x100 rectangle has w / h = 1, so h becomes 50
            // and it sits 25 up.
            if (w / h > aspect) w = h * aspect;
            else h = w / aspect;
            c.rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
        }
    } else {
        c.kind = DrawCommand2D::Kind::Rect;
    }
    out.Add(std::move(c));
}

}  // namespace engine
