#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A flat picture standing in the 3D world (a bubble over a building). It always faces the
// screen; its size is in world units times the object's world scale, so scaling the object
// makes it pulse. Without a sprite it paints a rounded rectangle of its colour.
class WorldSprite : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    vec2 size{1, 1};
    float cornerRadius = 0;  // fraction of the smaller side
};

}  // namespace engine
