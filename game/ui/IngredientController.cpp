/*
 * Fills one ingredient slot from the catalogue and the inventory. Awake looks up the slot's
 * widgets by path, and Init then writes the picture, amounts and colour into them, so Awake has to
 * run first. The amounts are a snapshot: a later inventory change shows only after another Init.
 */
#include "game/ui/IngredientController.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/economy/InventoryManager.h"

namespace oatvale {

void IngredientController::Awake() {
    engine::SceneObject* self = GetObject();
    if (engine::SceneObject* o = self->Find("Image")) ingredientImage = o->GetComponent<engine::Image>();
    if (engine::SceneObject* o = self->Find("AmountPanel/AmountNeededText"))
        ingredientAmountText = o->GetComponent<engine::Text>();
    if (engine::SceneObject* o = self->Find("AmountPanel/AmountInInventoryText"))
        amountInInventoryText = o->GetComponent<engine::Text>();
    // Keeps the colour the slot was built with before Init can turn it red, so a slot filled again
    // can return to it.
    if (engine::Text* held = amountInInventoryText.Get()) enoughColor = held->color;
}

void IngredientController::Init(const Ingredient& ingredient) {
    const std::string key = ToString(ingredient.ItemType);
    if (engine::Image* image = ingredientImage.Get())
        image->sprite = engine::SpriteLibrary::Find(GetProducibleItemsManager().GetProducibleItem(ingredient.ItemType).ItemSprite);
    if (engine::Text* needed = ingredientAmountText.Get()) needed->SetText(std::to_string(ingredient.AmountNeeded));
    const int count = GetInventoryManager().GetNumberOfItems(key);
    if (engine::Text* held = amountInInventoryText.Get()) {
        held->SetText(std::to_string(count));
        // Only strictly fewer counts as short: 2 held of 3 needed turns red, 3 of 3 does not.
        held->color = count < ingredient.AmountNeeded ? kShortColor : enoughColor;
    }
}

}  // namespace oatvale
