/*
 * Measures and draws text with FreeType. Font keeps one FontSize per rounded pixel size and
 * weight, and each of those caches its glyphs by code point. LayOut places a line's glyphs along a
 * pen and finds the box around them; Measure needs only those boxes, while Rasterize also renders
 * the glyphs and copies their coverage into the alpha of a white picture. All pixel sizes of a
 * weight share one face, so the right size must be active before a glyph is loaded. Pen positions
 * and advances are 26.6 fixed point, 64 units to a pixel.
 */
#include "platform/sdl/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "engine/render/TextMetrics.h"

namespace platform {
namespace {
// Shared by measuring and rendering: different flags would hint the outline differently, and the
// box laid out would no longer fit the image drawn.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// Masking with -64 rounds down for negative values too, where plain division would round towards
// zero: -1 becomes -64 and so pixel -1. For 70 units Floor26 gives 1 and Ceil26 gives 2.
int Floor26(FT_Pos v) { return int((v & -64) / 64); }
int Ceil26(FT_Pos v) { return int(((v + 63) & -64) / 64); }

// Splits at '\n'. A final newline adds no line, so "a\n" is one line and "a\n\n" is two; empty
// text still gives one empty line, and thus a line's height.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Code points of a UTF-8 line; a byte that starts no valid sequence reads as U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length, with 0 for a stray continuation
        // byte. D0 96 is two bytes: 0x10 from the first, shifted by 6 and joined with 0x16, makes
        // 0x416.
        int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k) {
            if (i + size_t(k) >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                n = 0;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only one byte is skipped after an error, so reading picks up again at the next valid
        // lead byte. A cut-off E2 82 thus reads as two U+FFFD.
        if (n == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(cp);
            i += size_t(n);
        }
    }
    return out;
}
}  // namespace

struct TextRasterizer::Glyph {
    bool ok = false;
    FT_UInt index = 0;
    FT_Pos advance = 0;  // 26.6, unhinted
    // The hinted outline's box at the pen position, in whole pixels, y up.
    int left = 0, top = 0, width = 0, rows = 0;
    bool rendered = false;
    int imageLeft = 0, imageTop = 0, imageWidth = 0, imageRows = 0;
    std::vector<uint8_t> coverage;  // imageWidth x imageRows, rows from the top
};

struct TextRasterizer::FontSize {
    FT_FaceRec_* face = nullptr;
    FT_SizeRec_* size = nullptr;
    int ascent = 0, height = 0, lineSkip = 0;  // whole pixels
    std::unordered_map<uint32_t, Glyph> glyphs;
};

// The glyph pointers lead into FontSize::glyphs, an unordered_map, whose elements stay in place
// when it grows.
struct TextRasterizer::LineLayout {
    std::vector<std::pair<Glyph*, FT_Pos>> glyphs;  // with the pen position, 26.6
    int width = 0, height = 0, xStart = 0, yStart = 0;
};

TextRasterizer::TextRasterizer() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error_ = "cannot start FreeType";
        return;
    }
    library_ = library;
    const char* files[2] = {kRegular, kBold};
    for (int i = 0; i < 2; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, files[i], 0, &face) != 0) {
            error_ = std::string("cannot open the font: ") + files[i];
            // Whatever was opened so far stays in its members for the destructor to close; ok_
            // remains false, which makes Font return null.
            return;
        }
        faces_[i] = face;
    }
    ok_ = true;
    if (measureOwner_) return;  // the first one measures for the engine
    measureOwner_ = this;
    // The callback holds this, so the destructor of the owner has to remove it before the object
    // is gone.
    engine::TextMetrics::SetProvider(
        [this](const std::string& utf8, float size, bool bold) { return Measure(utf8, size, bold); });
}

TextRasterizer::~TextRasterizer() {
    if (measureOwner_ == this) {
        engine::TextMetrics::SetProvider(nullptr);
        measureOwner_ = nullptr;
    }
    fonts_.clear();  // their sizes go with the faces
    for (FT_Face face : faces_)
        if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

TextRasterizer::FontSize* TextRasterizer::Font(float pixelSize, bool bold) {
    if (!ok_) return nullptr;
    // Sizes are rounded before the lookup, so 11.6 and 12.3 share the 12-pixel entry; anything
    // below 4 is drawn at 4.
    const int pixels = std::clamp(int(std::lround(pixelSize)), 4, 512);
    const auto key = std::make_pair(pixels, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    auto font = std::make_unique<FontSize>();
    font->face = faces_[bold ? 1 : 0];
    FT_Size size = nullptr;
    if (FT_New_Size(font->face, &size) != 0) return nullptr;
    font->size = size;
    // A new size is not active by itself, and FT_Set_Char_Size changes whichever one is.
    FT_Activate_Size(size);
    if (FT_Set_Char_Size(font->face, 0, FT_F26Dot6(pixels) * 64, 0, 0) != 0) {  // points at 72 dpi are pixels
        FT_Done_Size(size);
        return nullptr;
    }
    const FT_Face face = font->face;
    const FT_Fixed scale = face->size->metrics.y_scale;
    font->ascent = Ceil26(FT_MulFix(face->ascender, scale));
    font->height = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
    font->lineSkip = Ceil26(FT_MulFix(face->height, scale));
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

void TextRasterizer::Activate(FontSize& font) {
    if (font.face->size != font.size) FT_Activate_Size(font.size);
}

TextRasterizer::Glyph* TextRasterizer::GlyphFor(FontSize& font, uint32_t codepoint) {
    // The entry is added before loading, so a glyph that fails stays cached with ok false and is
    // not tried again. A character the font lacks has index 0, the font's missing-glyph shape, and
    // is laid out like any other.
    auto [it, added] = font.glyphs.try_emplace(codepoint);
    Glyph& g = it->second;
    if (!added) return &g;
    Activate(font);
    const FT_Face face = font.face;
    g.index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, g.index, kLoadFlags) != 0) return &g;
    const FT_GlyphSlot slot = face->glyph;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(slot->bitmap.width);
    g.rows = int(slot->bitmap.rows);
    FT_Fixed advance = 0;  // 16.16; light hinting leaves advances unhinted
    if (FT_Get_Advance(face, g.index, kLoadFlags, &advance) != 0) return &g;
    // To 26.6 as HarfBuzz rounds it, through a float.
    g.advance = FT_Pos(int(float(std::labs(advance)) * 1.0f + float(1 << 9)) >> 10);
    g.ok = true;
    return &g;
}

bool TextRasterizer::RenderGlyph(FontSize& font, Glyph& g) {
    if (g.rendered) return true;
    Activate(font);
    const FT_Face face = font.face;
    // The glyph is loaded again because the face has a single slot, which other glyphs have used
    // since GlyphFor.
    if (FT_Load_Glyph(face, g.index, kLoadFlags) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.imageLeft = slot->bitmap_left;
    g.imageTop = slot->bitmap_top;
    g.imageWidth = int(bitmap.width);
    // A glyph without width, such as a space, gets no rows either, so the loop below never indexes
    // the empty coverage.
    g.imageRows = g.imageWidth == 0 ? 0 : int(bitmap.rows);
    g.coverage.assign(size_t(g.imageWidth) * size_t(g.imageRows), 0);
    for (int y = 0; y < g.imageRows; ++y) {
        const unsigned char* row =
            bitmap.pitch >= 0 ? bitmap.buffer + y * bitmap.pitch : bitmap.buffer + (int(bitmap.rows) - 1 - y) * -bitmap.pitch;
        uint8_t* out = &g.coverage[size_t(y) * size_t(g.imageWidth)];
        // A mono bitmap packs eight pixels into a byte, high bit first: x = 10 is bit 5 of byte 1,
        // widened to 0 or 255. Other bitmaps are read as one byte of coverage per pixel.
        for (int x = 0; x < g.imageWidth; ++x)
            out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
    }
    g.rendered = true;
    return true;
}

// The box starts as the font's height at pen 0 and grows to hold glyphs that stick out. If the
// first glyph begins at -2, minX is -2 and xStart 2, which moves the whole line right to fit. One
// unusable glyph fails the whole line.
bool TextRasterizer::LayOut(FontSize& font, const std::string& line, LineLayout& layout) {
    FT_Pos x = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = font.height;
    for (uint32_t c : CodePoints(line)) {
        Glyph* g = GlyphFor(font, c);
        if (!g->ok) return false;
        layout.glyphs.emplace_back(g, x);
        const int left = Floor26(x) + g->left;
        const int top = font.ascent - g->top;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + g->width);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + g->rows);
        x += g->advance;
    }
    maxX = std::max(maxX, Floor26(x));  // a line of spaces still has its width
    layout.width = maxX - minX;
    layout.height = maxY - minY;
    layout.xStart = -minX;
    layout.yStart = -minY;
    return true;
}

engine::vec2 TextRasterizer::Measure(const std::string& utf8, float pixelSize, bool bold) {
    FontSize* font = Font(pixelSize, bold);
    // Without a font the size is an estimate from the byte count: 10 bytes at 20 pixels give 110
    // by 24.
    if (!font) return {float(utf8.size()) * pixelSize * 0.55f, pixelSize * 1.2f};
    const auto lines = Lines(utf8);
    int widest = 0;
    for (const std::string& line : lines) {
        LineLayout layout;
        if (!line.empty() && LayOut(*font, line, layout)) widest = std::max(widest, layout.width);
    }
    return {float(widest), float(font->lineSkip * int(lines.size()))};
}

bool TextRasterizer::Rasterize(const std::string& utf8, float pixelSize, bool bold, engine::TextAlign align, int& width,
                               int& height, std::vector<uint8_t>& rgba) {
    FontSize* font = Font(pixelSize, bold);
    if (!font || utf8.empty()) return false;
    const auto lines = Lines(utf8);
    // Every line is laid out before any is drawn, since alignment needs the widest. Lines that
    // fail stay as blank rows, and if no line has width the result is false.
    std::vector<LineLayout> layouts(lines.size());
    width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineLayout& layout = layouts[i];
        if (lines[i].empty() || !LayOut(*font, lines[i], layout) || layout.width <= 0) {
            layout = LineLayout{};  // drawn as an empty line
            continue;
        }
        for (auto& [glyph, x] : layout.glyphs)
            if (!RenderGlyph(*font, *glyph)) {
                layout = LineLayout{};
                break;
            }
        width = std::max(width, layout.width);
    }
    height = font->lineSkip * int(lines.size());
    if (width <= 0 || height <= 0) return false;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 0; i < layouts.size(); ++i) {
        const LineLayout& layout = layouts[i];
        if (layout.width <= 0) continue;
        const int top = int(i) * font->lineSkip;
        // Centring drops the odd pixel: a 61-pixel line in a width of 100 starts at 19.
        const int left = align == engine::TextAlign::Left    ? 0
                         : align == engine::TextAlign::Right ? width - layout.width
                                                             : (width - layout.width) / 2;
        // A box taller than the line skip may reach into the next line's rows; only the picture's
        // bottom cuts it off. The whitening below leaves alpha alone, so what an earlier line drew
        // there survives.
        const int rows = std::min(layout.height, height - top);
        // The line's own box is white and clear; glyph coverage is its alpha, overlaps keeping
        // the larger bits (as SDL_ttf's blended text did).
        for (int y = 0; y < rows; ++y) {
            uint8_t* px = &rgba[(size_t(top + y) * size_t(width) + size_t(left)) * 4];
            for (int x = 0; x < layout.width; ++x, px += 4) px[0] = px[1] = px[2] = 255;
        }
        for (const auto& [glyph, penX] : layout.glyphs) {
            const int gx = layout.xStart + Floor26(penX) + glyph->imageLeft;
            const int gy = layout.yStart + font->ascent - glyph->imageTop;
            // Clips the image to the line's box: with gy = -2 copying starts at image row 2. The
            // columns are clipped the same way through gx.
            for (int y = std::max(0, -gy); y < glyph->imageRows && gy + y < rows; ++y) {
                const uint8_t* src = &glyph->coverage[size_t(y) * size_t(glyph->imageWidth)];
                uint8_t* dst = &rgba[(size_t(top + gy + y) * size_t(width) + size_t(left)) * 4];
                for (int x = std::max(0, -gx); x < glyph->imageWidth && gx + x < layout.width; ++x)
                    dst[size_t(gx + x) * 4 + 3] |= src[x];
            }
        }
    }
    return true;
}

}  // namespace platform
