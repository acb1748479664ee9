/*
 * Finds a picture for a building by instantiating its template for a moment, and puts a picture,
 * or a coloured tile in its place, into an interface image.
 */
#include "game/ui/BuildingPictures.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace oatvale {

engine::SpriteRef BuildingPictures::FirstFlatPicture(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject* holder = scene.CreateObject("PicturePreview");
    // The holder has to be off before Instantiate puts the copy under it; switching it off
    // afterwards would let the copy be active first.
    holder->SetActive(false);
    engine::SpriteRef found;
    try {
        engine::SceneObject* copy = scene.Instantiate(t, holder);
        // Shadows and ground marks lie flat under the model; they are no picture of the building.
        for (auto* drawing : copy->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (drawing->Picture() && drawing->facing == engine::SpriteRenderer::Facing::Camera) {
                found = drawing->Picture();
                break;
            }
    } catch (...) {
        // The holder is removed on failure too, or each failed attempt would leave a
        // PicturePreview object in the scene.
        scene.Destroy(holder);
        throw;
    }
    scene.Destroy(holder);
    return found;
}

engine::Color BuildingPictures::TileColor(DraggableItemType type) {
    switch (type) {
        case DraggableItemType::Bed: return {0.60f, 0.42f, 0.26f, 1};
        case DraggableItemType::AppleTree: return {0.42f, 0.70f, 0.30f, 1};
        case DraggableItemType::PearTree: return {0.62f, 0.76f, 0.28f, 1};
        case DraggableItemType::ChickenFarm: return {0.95f, 0.74f, 0.35f, 1};
        case DraggableItemType::CowFarm: return {0.80f, 0.36f, 0.30f, 1};
        case DraggableItemType::DairyFactory: return {0.55f, 0.72f, 0.90f, 1};
        case DraggableItemType::FeedGenerator: return {0.78f, 0.66f, 0.40f, 1};
        case DraggableItemType::Kitchen: return {0.90f, 0.52f, 0.36f, 1};
        case DraggableItemType::DrinksFactory: return {0.52f, 0.56f, 0.88f, 1};
        case DraggableItemType::Turret: return {0.55f, 0.58f, 0.62f, 1};
        // Any kind without a colour of its own gets a neutral grey.
        default: return {0.7f, 0.7f, 0.7f, 1};
    }
}

void BuildingPictures::Show(engine::Image& image, DraggableItemType type, engine::SpriteRef picture) {
    if (picture) {
        image.sprite = std::move(picture);
        // White replaces a tile colour that an earlier call may have left, which would otherwise
        // tint the sprite.
        image.color = {1, 1, 1, 1};
        image.preserveAspect = true;
    } else {
        // An image can be filled more than once, so the earlier sprite must go before the tile
        // colour is meant to stand alone.
        image.sprite.reset();
        image.color = TileColor(type);
        image.cornerRadius = 18;
    }
}

}  // namespace oatvale
