#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

// DejaVu Sans through SDL2_ttf (it has Cyrillic, so Russian texts render): measures lines and
// rasterises them into white RGBA pictures the renderer tints. Installs itself as the engine's
// text measure while it lives.
class TextRasterizer {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    engine::vec2 Measure(const std::string& utf8, float pixelSize, bool bold);
    // Lines split at '\n', each placed by `align` within the widest; false when the text is empty
    // or cannot be drawn.
    bool Rasterize(const std::string& utf8, float pixelSize, bool bold, engine::TextAlign align, int& width, int& height,
                   std::vector<uint8_t>& rgba);

private:
    TTF_Font* Font(float pixelSize, bool bold);
    static inline TextRasterizer* measureOwner_ = nullptr;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool ok_ = false;
    bool initialised_ = false;
    std::string error_;
};

}  // namespace platform
