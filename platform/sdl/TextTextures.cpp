/*
 * Turns texts into GL textures and keeps them in entries_, so a text drawn again costs one map
 * lookup. On a miss, Get rasterises and uploads; each use stamps the entry with the caller's frame
 * number, which Evict compares with its own, so both must be given the same counter.
 */
#include "platform/sdl/TextTextures.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/TextRasterizer.h"

namespace platform {

TextTextures::TextTextures() : fonts_(std::make_unique<TextRasterizer>()) {
    if (!fonts_->Ok()) engine::Log::Error("text: " + fonts_->Error());
}

TextTextures::~TextTextures() = default;

const TextTextures::Entry* TextTextures::Get(const std::string& text, float size, bool bold, engine::TextAlign align,
                                             int64_t frame) {
    if (!fonts_->Ok() || text.empty()) return nullptr;
    // Sizes are rounded, so 17.6 and 18.2 share whichever entry was made first. The text comes
    // last, so digits in it can't pass for a size.
    const std::string key = std::to_string(int(std::lround(size))) + (bold ? "b" : "r") + std::to_string(int(align)) + ":" + text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    Entry t;
    std::vector<uint8_t> rgba;
    if (!fonts_->Rasterize(text, size, bold, align, t.width, t.height, rgba)) return nullptr;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // No mipmaps are uploaded, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.lastUsed = frame;
    // Map nodes stay put as others are added, so the pointer holds until Evict or Free removes the
    // entry.
    return &(entries_[key] = t);
}

void TextTextures::Evict(int64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Last used at frame 100, a texture survives frame 220 and goes at 221.
        if (it->second.lastUsed + 120 < frame) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextTextures::Free() {
    for (auto& [key, t] : entries_) glDeleteTextures(1, &t.texture);
    entries_.clear();
}

}  // namespace platform
