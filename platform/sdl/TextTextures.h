#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"

namespace platform {

class TextRasterizer;

// The interface's texts as GL textures, each rasterised once per size, weight and alignment and
// kept while it is drawn. Needs the renderer's GL context; Free before it goes.
class TextTextures {
public:
    struct Entry {
        unsigned texture = 0;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };

    // Loads the fonts; without them (logged) every text is left out.
    TextTextures();
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The text's texture, made now when it has none; null for an empty text or without fonts.
    const Entry* Get(const std::string& text, float size, bool bold, engine::TextAlign align, int64_t frame);
    // Drops the textures not drawn for two seconds (at 60 frames a second) before `frame`.
    void Evict(int64_t frame);
    void Free();

private:
    std::unique_ptr<TextRasterizer> fonts_;
    std::map<std::string, Entry> entries_;
};

}  // namespace platform
