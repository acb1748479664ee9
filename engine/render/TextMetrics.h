#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {

// Size of a UTF-8 text line at a pixel size. The font backend installs the real measure; without
// one (headless without fonts) an average-advance estimate keeps layouts stable.
class TextMetrics {
public:
    using Measure = std::function<vec2(const std::string& utf8, float pixelSize, bool bold)>;

    static void SetProvider(Measure measure) { measure_ = std::move(measure); }
    static vec2 Size(const std::string& utf8, float pixelSize, bool bold = false) {
        if (measure_) return measure_(utf8, pixelSize, bold);
        size_t codepoints = 0;
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++codepoints;
        return {static_cast<float>(codepoints) * pixelSize * 0.55f, pixelSize * 1.2f};
    }

private:
    static inline Measure measure_;
};

}  // namespace engine
