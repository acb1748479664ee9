#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

// A textured quad: turned to face the camera, or lying flat on the object's x-z plane (shadows,
// ground marks). The sprite is multiplied with the material's "_Color".
class SpriteRenderer : public Component {
public:
    enum class Facing { Camera, Flat };

    SpriteRenderer() { material->transparent = true; }

    mutable SpriteRef sprite;  // none: a plain coloured quad, or the picture named below
    // A library picture (SpriteLibrary) taken when the quad is first drawn: a run that never draws
    // it never paints it.
    std::string spriteName;
    MaterialRef material = std::make_shared<Material>();
    vec2 size{1, 1};   // world units before the object's scale
    Facing facing = Facing::Camera;

    Material& GetMaterial() { return *material; }
    const Material& GetMaterial() const { return *material; }

    // `sprite`, taken by `spriteName` the first time it is asked for.
    const SpriteRef& Picture() const;

    std::optional<Bounds> WorldBounds() const override;
};

}  // namespace engine
