#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/DraggableItemType.h"

namespace engine {
class Image;
class Scene;
class Template;
}  // namespace engine

namespace oatvale {

// Pictures of buildings for the interface.
class BuildingPictures {
public:
    // The sprite of the first upright picture (sprite drawing facing the camera) in the template's
    // tree, if any. The tree
    // is built switched off, so no game hook of the building runs, and is thrown away at once.
    static engine::SpriteRef FirstFlatPicture(engine::Scene& scene, const engine::Template& t);
    // Puts the picture into the image; without one the image becomes a tile of the kind's colour.
    static void Show(engine::Image& image, DraggableItemType type, engine::SpriteRef picture);
    static engine::Color TileColor(DraggableItemType type);
};

}  // namespace oatvale
