#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture (rows from the top) that images, sprites and icons draw. The renderer uploads
// it once per version; whoever changes the pixels bumps the version.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t version = 1;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
