#pragma once
#include "engine/render/Sprite.h"
#include "game/core/ProducibleItemType.h"

namespace oatvale {

class ItemToDragController;

// One entry of the planting strip: a crop or a feed, its picture, and for a feed the units left.
class ItemToDrag {
public:
    ItemToDrag(ProducibleItemType itemType, engine::SpriteRef sprite, int numberOfItems)
        : itemType(itemType), sprite(std::move(sprite)), numberOfItems(numberOfItems) {}

    ProducibleItemType ItemType() const { return itemType; }
    const engine::SpriteRef& Sprite() const { return sprite; }
    // The inventory count when the panel opened, lowered as feed is used.
    int NumberOfItems() const { return numberOfItems; }

private:
    friend class ItemToDragController;

    ProducibleItemType itemType;
    engine::SpriteRef sprite;
    int numberOfItems;
};

}  // namespace oatvale
