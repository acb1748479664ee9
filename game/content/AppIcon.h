#pragma once
#include "engine/render/Sprite.h"

namespace oatvale {

// The game's own icon (the farmhouse under a sky on a green hill), painted on the CPU at any size
// for the home screen and the browser. A maskable one fills the whole square and keeps the house
// inside the middle 80 %, which launchers may crop to any shape; the other is a rounded tile on
// a clear ground.
class AppIcon {
public:
    static engine::SpriteRef Paint(int size, bool maskable);
};

}  // namespace oatvale
