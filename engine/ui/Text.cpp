/*
 * Lays out a string inside a rectangle and emits one draw command per line. LayoutFor works in
 * pixels: it breaks the text with Wrap, measures the lines with TextMetrics and retries at smaller
 * sizes until they fit or the smallest size is reached. Draw centres the resulting block
 * vertically and walks it downwards. The last layout is kept in mutable members, so the const Draw
 * can reuse it from frame to frame.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Runs of spaces yield no empty words. Testing single bytes is fine for UTF-8, where a space byte
// never occurs inside a longer character.
std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : s) {
        if (c == ' ') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    return words;
}

// Greedy wrapping; explicit line breaks are kept.
std::vector<std::string> Wrap(const std::string& text, float px, float width, bool bold, bool wrap) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets a final empty paragraph through: "a\n" gives "a" and "", and empty text gives
    // one empty line.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap) {
            out.push_back(para);
        } else {
            std::string line;
            for (const std::string& w : SplitWords(para)) {
                const std::string candidate = line.empty() ? w : line + " " + w;
                // A word too wide for the box still gets a line of its own; without the empty
                // check a blank line would come before it.
                if (!line.empty() && TextMetrics::Size(candidate, px, bold).x > width) {
                    out.push_back(line);
                    line = w;
                } else {
                    line = candidate;
                }
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace

Text::Layout Text::LayoutFor(vec2 box, float scale) const {
    if (cachedText_ == text && cachedBox_ == box && cachedScale_ == scale && cachedFont_ == fontSize) return cached_;
    Layout layout;
    const float maxPx = std::max(1.0f, fontSize * scale);
    // Taking the smaller of the two sizes keeps the lower limit from exceeding the starting size.
    const float minPx = bestFit ? std::max(1.0f, std::min(minFontSize, fontSize) * scale) : maxPx;
    float px = maxPx;
    while (true) {
        layout.lines = Wrap(text, px, box.x, bold, wrap);
        layout.pixelSize = px;
        layout.lineHeight = TextMetrics::Size("Ag", px, bold).y;
        bool fits = layout.lineHeight * static_cast<float>(layout.lines.size()) <= box.y + 0.5f;
        for (const auto& l : layout.lines)
            if (TextMetrics::Size(l, px, bold).x > box.x + 0.5f) fits = false;
        layout.fits = fits;
        // At the lower limit the layout is kept even if it overflows, with fits left false.
        if (fits || px <= minPx) break;
        // Rounding down makes each retry at least a pixel smaller, so the loop ends: 24, 22, 20,
        // 18 and so on.
        px = std::max(minPx, std::floor(px * 0.92f));
    }
    cachedText_ = text;
    cachedBox_ = box;
    cachedScale_ = scale;
    cachedFont_ = fontSize;
    cached_ = layout;
    return layout;
}

vec2 Text::PreferredSize() const {
    // Measured at the size it is drawn: glyphs do not scale exactly with the font size, and a
    // width taken at another size can leave the drawn text a pixel too wide for its box.
    const RectTransform* rt = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
    const float scale = rt ? rt->ScaleFactor() : 1;
    const vec2 s = TextMetrics::Size(text, std::max(1.0f, fontSize * scale), bold) / scale;
    // Half a pixel of slack before rounding up: 101 px at scale 2 is 50.5 units, plus 0.25, giving
    // 51.
    return {std::ceil(s.x + 0.5f / scale), std::ceil(s.y)};
}

void Text::Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const {
    if (text.empty()) return;
    const Color c = Multiply(color, tint);
    if (c.a <= 0) return;
    const Layout layout = LayoutFor({rect.width, rect.height}, scale);
    const float total = layout.lineHeight * static_cast<float>(layout.lines.size());
    // Y grows upwards: with height 100 and a 60 px block, the first line's top is 80 above rect.y.
    float top = rect.y + rect.height * 0.5f + total * 0.5f;
    for (const auto& line : layout.lines) {
        DrawCommand2D cmd;
        cmd.kind = DrawCommand2D::Kind::Text;
        cmd.rect = {rect.x, top - layout.lineHeight, rect.width, layout.lineHeight};
        cmd.text = line;
        cmd.fontSize = layout.pixelSize;
        cmd.align = alignment;
        cmd.bold = bold;
        if (shadow) {
            // Added before the text itself, so the text paints over its shadow.
            DrawCommand2D s = cmd;
            s.color = {0, 0, 0, 0.45f * c.a};
            const float off = std::max(1.0f, std::round(layout.pixelSize * 0.06f));
            s.rect.x += off;
            s.rect.y -= off;
            out.Add(s);
        }
        cmd.color = c;
        out.Add(std::move(cmd));
        top -= layout.lineHeight;
    }
}

}  // namespace engine
