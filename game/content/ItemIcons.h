#pragma once
#include <string>

#include "engine/render/Sprite.h"

namespace oatvale {

// The twenty item icons, painted on the CPU in one style (soft ground shadow, dark outline, top
// light) and registered in engine::SpriteLibrary as "Icon_<item>", so they exist headless too;
// each is painted the first time something shows it.
class ItemIcons {
public:
    static constexpr int kSize = 128;
    static void Register();
    // The picture for an item name ("Corn"); none for an unknown name.
    static engine::SpriteRef Paint(const std::string& item);
};

}  // namespace oatvale
