#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/Sprite.h"

namespace platform {

// The sprites' pictures as GL textures with their smaller levels, uploaded again when a sprite's
// version changes and dropped once the sprite is gone; and a white texture for what has no
// picture. Needs the renderer's GL context; Free before it goes.
class SpriteTextures {
public:
    SpriteTextures() = default;
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Makes the white texture.
    void Make();
    // The sprite's texture (left bound when uploaded now); the white one for no sprite or one
    // without a whole picture.
    unsigned Get(const engine::SpriteRef& sprite);
    // Sampled like a text's picture (3 x 3, not a power of two; linear, clamped), so that plain
    // boxes and texts share one compiled variant of the interface's shader in a CPU driver.
    unsigned White() const { return white_; }
    // Drops the textures of sprites no longer held anywhere.
    void Evict();
    void Free();

private:
    struct Entry {
        unsigned texture = 0;
        std::weak_ptr<engine::Sprite> sprite;
        uint32_t version = 0;
    };
    std::map<const engine::Sprite*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace platform
