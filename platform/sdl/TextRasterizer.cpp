#include "platform/sdl/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/render/TextMetrics.h"

namespace platform {
namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    if (lines.empty()) lines.emplace_back();
    return lines;
}
}  // namespace

TextRasterizer::TextRasterizer() {
    if (TTF_Init() != 0) {  // counted: every rasterizer holds the library once
        error_ = TTF_GetError();
        return;
    }
    initialised_ = true;
    if (!Font(16, false) || !Font(16, true)) return;
    ok_ = true;
    measureOwner_ = this;
    engine::TextMetrics::SetProvider(
        [this](const std::string& utf8, float size, bool bold) { return Measure(utf8, size, bold); });
}

TextRasterizer::~TextRasterizer() {
    if (measureOwner_ == this) {
        engine::TextMetrics::SetProvider(nullptr);
        measureOwner_ = nullptr;
    }
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(float pixelSize, bool bold) {
    const int size = std::clamp(int(std::lround(pixelSize)), 4, 512);
    const auto key = std::make_pair(size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, size);  // points at 72 dpi are pixels
    if (!font) {
        error_ = std::string("cannot open the font: ") + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

engine::vec2 TextRasterizer::Measure(const std::string& utf8, float pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {float(utf8.size()) * pixelSize * 0.55f, pixelSize * 1.2f};
    const auto lines = Lines(utf8);
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return {float(widest), float(TTF_FontLineSkip(font) * int(lines.size()))};
}

bool TextRasterizer::Rasterize(const std::string& utf8, float pixelSize, bool bold, engine::TextAlign align, int& width,
                               int& height, std::vector<uint8_t>& rgba) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || utf8.empty()) return false;
    const auto lines = Lines(utf8);
    const int skip = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> surfaces;
    width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* s = nullptr;
        if (!line.empty()) {
            SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (raw) {
                s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
            }
        }
        if (s) width = std::max(width, s->w);
        surfaces.push_back(s);
    }
    height = skip * int(lines.size());
    if (width <= 0 || height <= 0) {
        for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
        return false;
    }
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        const int top = int(i) * skip;
        const int left = align == engine::TextAlign::Left ? 0 : align == engine::TextAlign::Right ? width - s->w : (width - s->w) / 2;
        for (int y = 0; y < s->h && top + y < height; ++y)
            std::memcpy(&rgba[(size_t(top + y) * size_t(width) + size_t(left)) * 4],
                        static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
        SDL_FreeSurface(s);
    }
    return true;
}

}  // namespace platform
