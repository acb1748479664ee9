#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A UTF-8 text fitted into its rectangle: wrapped at spaces when wrap is on, and shrunk (down to
// minFontSize) until every line fits. Vertically centred.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 24;     // canvas units
    float minFontSize = 10;  // canvas units
    bool bestFit = true;     // shrink to fit
    bool wrap = false;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    // A soft outline helps light text on busy backgrounds; drawn as a shadow one unit down.
    bool shadow = false;

    struct Layout {
        std::vector<std::string> lines;
        float pixelSize = 0;
        float lineHeight = 0;
        bool fits = true;
    };
    // How the text sits in a rectangle of that many pixels.
    Layout LayoutFor(vec2 pixelSize, float scale) const;
    // Width and height the text wants on one line, in canvas units.
    vec2 PreferredSize() const;

    void SetText(std::string value) { text = std::move(value); }
    void Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const override;

private:
    mutable std::string cachedText_;
    mutable vec2 cachedBox_{-1, -1};
    mutable float cachedScale_ = -1;
    mutable float cachedFont_ = -1;
    mutable Layout cached_;
};

}  // namespace engine
