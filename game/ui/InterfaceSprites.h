#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace oatvale {

// Pictures the interface paints or renders itself, made once and kept in the sprite library.
class InterfaceSprites {
public:
    // The round white bubble behind a ready item.
    static engine::SpriteRef ReadyBubble();
    // A model drawn as a picture (when a renderer can draw one), else the fallback sprite by name.
    static engine::SpriteRef ModelPicture(const std::string& modelTemplate, const std::string& fallbackSprite);
};

}  // namespace oatvale
