/*
 * Turns sprites' RGBA pixels into mipmapped GL textures and caches them by sprite address. Get
 * answers from the cache while the sprite and its version still match, and otherwise uploads the
 * pixels into the entry's texture. Make has to run before Get can hand out the white fallback.
 * Entries hold sprites weakly, so Evict can find the dead ones, and Free empties everything, after
 * which Make is needed again.
 */
#include "platform/sdl/SpriteTextures.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The smaller levels are averaged here: a CPU rasteriser makes each level with a draw of its own,
// which costs milliseconds per picture when a farm's icons arrive at once.
void UploadWithMipmaps(int width, int height, const std::vector<uint8_t>& rgba) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> level = rgba, next;
    // Runs down to 1 x 1, as 6 x 2, 3 x 1, 1 x 1: the mipmapped minifying filter set in Get needs
    // the whole chain, or the texture is incomplete.
    for (int lod = 1; width > 1 || height > 1; ++lod) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        next.assign(size_t(w) * size_t(h) * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    // The 2 x 2 texels under the smaller one; an odd edge repeats its last row or column.
                    auto at = [&](int tx, int ty) {
                        // The clamp matters once one side has reached 1: at height 1, row 1 reads
                        // row 0 again.
                        return int(level[(size_t(std::min(ty, height - 1)) * size_t(width) + size_t(std::min(tx, width - 1))) * 4 + c]);
                    };
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
                    // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11; four
                    // 255s still give 255.
                    next[(size_t(y) * size_t(w) + size_t(x)) * 4 + c] = uint8_t((sum + 2) / 4);
                }
        glTexImage2D(GL_TEXTURE_2D, lod, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level.swap(next);
        // The sizes must change together with the swap, since the lookup indexes the level by
        // them.
        width = w;
        height = h;
    }
}

}  // namespace

void SpriteTextures::Make() {
    const std::vector<uint8_t> white(3 * 3 * 4, 255);
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

unsigned SpriteTextures::Get(const engine::SpriteRef& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->rgba.size() < size_t(sprite->width) * size_t(sprite->height) * 4)
        return white_;
    Entry& t = entries_[sprite.get()];
    // A new sprite can get a dead one's address, so the key alone proves nothing; the weak
    // reference must still lead to this very sprite.
    if (t.texture && t.sprite.lock() == sprite && t.version == sprite->version) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadWithMipmaps(sprite->width, sprite->height, sprite->rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.sprite = sprite;
    t.version = sprite->version;
    return t.texture;
}

void SpriteTextures::Evict() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            glDeleteTextures(1, &it->second.texture);
            // Erasing hands back the next entry, so the loop steps forward only when it keeps one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteTextures::Free() {
    for (auto& [key, t] : entries_) glDeleteTextures(1, &t.texture);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace platform
