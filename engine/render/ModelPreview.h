#pragma once
#include <functional>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Template;

// Pictures of 3D templates for the interface (the builder panel's cards): the template drawn from
// the game's three-quarter angle, fitted into a square image over a chosen background. The GPU
// renderer installs the backend; without one the picture is the plain background.
class ModelPreview {
public:
    static constexpr int kSize = 150;
    using Backend = std::function<SpriteRef(const Template& t, Color background, int size)>;

    static SpriteRef Render(const Template& t, Color background, int size = kSize);
    static void SetBackend(Backend backend);
    static bool HasBackend();
    // The picture without a renderer: size x size of the background colour.
    static SpriteRef Plain(const std::string& name, Color background, int size = kSize);
};

}  // namespace engine
