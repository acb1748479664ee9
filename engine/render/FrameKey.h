#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderList.h"
#include "engine/render/Sprite.h"

namespace engine {

// What a frame shows, reduced to one number: the picture's size, the camera, every world draw (its
// mesh and version, material, placement and texture) and every interface command. Frames with the
// same key draw the same picture, so a live loop draws only when the key changes. The textures of
// the last frame taken are held, so that a picture freed and another made at its address cannot
// pass for it.
class FrameKey {
public:
    struct View {
        int width = 0, height = 0;
        bool hasCamera = false;
        glm::mat4 view{1.0f}, projection{1.0f};
        Color background;
    };
    uint64_t Take(const View& view, const RenderList& world, const DrawList2D& interface);

private:
    std::vector<SpriteRef> held_, taking_;
};

}  // namespace engine
