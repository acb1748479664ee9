/*
 * Finds a picture for a building and puts it into an interface image, or colours the image as a
 * tile when there is none.
 */
#include "game/ui/BuildingPictures.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/catalogue/BuildingKinds.h"

namespace oatvale {

engine::SpriteRef BuildingPictures::FirstFlatPicture(engine::Scene& scene, const engine::Template& t) {
    engine::SceneObject* holder = scene.CreateObject("PicturePreview");
    // The holder is switched off before the copy is made under it, so the copy is never active.
    // Destroying the holder takes the copy with it, on the normal path and when something throws.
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
        scene.Destroy(holder);
        throw;
    }
    scene.Destroy(holder);
    return found;
}

engine::Color BuildingPictures::TileColor(DraggableItemType type) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    // A type without a row gets the default colour of BuildingKind.
    return kind ? kind->tileColour : BuildingKind{}.tileColour;
}

void BuildingPictures::Show(engine::Image& image, DraggableItemType type, engine::SpriteRef picture) {
    if (picture) {
        image.sprite = std::move(picture);
        // White is the neutral tint; a tile colour left from before would stain the sprite.
        image.color = {1, 1, 1, 1};
        image.preserveAspect = true;
    } else {
        image.sprite.reset();
        image.color = TileColor(type);
        image.cornerRadius = 18;
    }
}

}  // namespace oatvale
