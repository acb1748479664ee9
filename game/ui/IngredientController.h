#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/catalogue/Ingredient.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace oatvale {

// One ingredient row of the generator panel: the picture, the amount one cooking needs and the
// amount held, the latter red when short.
class IngredientController : public FarmBehaviour {
public:
    static constexpr engine::Color kShortColor{0.86f, 0.16f, 0.14f, 1};

    void Init(const Ingredient& ingredient);

    engine::Image* IngredientImage() const { return ingredientImage.Get(); }
    engine::Text* IngredientAmountText() const { return ingredientAmountText.Get(); }
    engine::Text* AmountInInventoryText() const { return amountInInventoryText.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> ingredientImage;
    engine::Ref<engine::Text> ingredientAmountText;
    engine::Ref<engine::Text> amountInInventoryText;
    engine::Color enoughColor{1, 1, 1, 1};
};

}  // namespace oatvale
