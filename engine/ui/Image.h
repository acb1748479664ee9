#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite or, without one, a flat (optionally rounded) rectangle of the colour.
class Image : public Graphic {
public:
    SpriteRef sprite;
    float cornerRadius = 0;       // canvas units
    bool preserveAspect = false;  // fit the sprite inside the rectangle

    void Draw(DrawList2D& out, const Rect& rect, float scale, const Color& tint) const override;
};

}  // namespace engine
