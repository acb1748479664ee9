#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList2D.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

// DejaVu Sans through FreeType (it has Cyrillic, so Russian texts render): measures lines and
// rasterises them into white RGBA pictures the renderer tints. Headless runs, the window and the
// page all measure with it, so a layout never depends on how the game is shown. Lines are laid out
// as SDL_ttf with HarfBuzz laid them out: unhinted advances, no kerning, light hinting, the point
// size in pixels. The first rasterizer alive installs itself as the engine's text measure.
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
    struct Glyph;
    struct FontSize;
    struct LineLayout;

    FontSize* Font(float pixelSize, bool bold);
    Glyph* GlyphFor(FontSize& font, uint32_t codepoint);
    bool RenderGlyph(FontSize& font, Glyph& glyph);
    bool LayOut(FontSize& font, const std::string& line, LineLayout& layout);
    void Activate(FontSize& font);

    static inline TextRasterizer* measureOwner_ = nullptr;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* faces_[2] = {nullptr, nullptr};  // regular, bold
    std::map<std::pair<int, bool>, std::unique_ptr<FontSize>> fonts_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace platform
