#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A rectangle in screen pixels, origin at the bottom-left, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

enum class TextAlign { Left, Center, Right };

// One interface draw: what the widget layer asks the renderer to paint, in paint order.
struct DrawCommand2D {
    enum class Kind { Rect, Image, Text };
    Kind kind = Kind::Rect;
    Rect rect;
    Color color;
    float cornerRadius = 0;  // rounded rectangles and images
    SpriteRef sprite;        // Image
    std::string text;        // Text, UTF-8
    float fontSize = 16;     // pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool hasClip = false;    // clipped to clip (scrolling lists)
    Rect clip;
};

class DrawList2D {
public:
    void Add(DrawCommand2D command) {
        if (!clips_.empty()) {
            command.hasClip = true;
            command.clip = clips_.back();
        }
        commands_.push_back(std::move(command));
    }
    void PushClip(const Rect& r) { clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r)); }
    void PopClip() {
        if (!clips_.empty()) clips_.pop_back();
    }
    const std::vector<DrawCommand2D>& Commands() const { return commands_; }
    void Clear() {
        commands_.clear();
        clips_.clear();
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

private:
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> clips_;
};

}  // namespace engine
