#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "game/catalogue/Recipe.h"
#include "game/core/GeneratorPanelBase.h"
#include "game/core/GeneratorTypes.h"

namespace engine {
class Button;
class SceneObject;
class Template;
class Text;
}  // namespace engine

namespace oatvale {

class OnCollectClickedEvent;
class OnCookEvent;
class ProducibleBase;
class QueueItemController;
class RecipeSelectedEvent;

// The panel a tap on a generator opens: the queue slots, the row of recipes, the selected
// recipe's name, time, ingredients, result and price, and the cook button. It owns no game state:
// the queue lives in the generator, which it talks to through the two events handed over.
class GeneratorPanelController : public GeneratorPanelBase {
public:
    GeneratorPanelController();
    ~GeneratorPanelController() override;

    // Templates of its pieces, set by the panel's template (GeneratorPanelTemplate).
    const engine::Template* typeToGenerateTemplate = nullptr;
    const engine::Template* ingredientTemplate = nullptr;
    const engine::Template* queueItemPanelTemplate = nullptr;

    static constexpr const char* kQueueHolderPath = "QueuePanel/ItemsViewport/ItemsHolder";
    static constexpr const char* kLevelPanelName = "LevelPanel(Clone)";

    void InitPanel(GeneratorTypes generatorType, std::shared_ptr<OnCookEvent> onCookEvent,
                   std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent, int maxQueueLength,
                   const std::vector<ProducibleBase*>& generatorProducibleBases);
    // Pressable only with every ingredient held in its amount and a free queue slot.
    void ToggleCookButton() override;

    const std::optional<Recipe>& SelectedRecipe() const { return selectedRecipe; }
    void SetSelectedRecipe(const Recipe& recipe);
    // Before its first frame: the recipe it opens on (the one last cooked there) instead of the
    // first; one the generator does not make is ignored.
    void SetOpeningRecipe(ProducibleItemType type) override { openingRecipe = type; }

    // Read access for tests and the scene's own look.
    const std::vector<QueueItemController*>& QueueItems() const { return queueItems; }
    const std::vector<Recipe>& Recipes() const { return recipes; }
    const std::shared_ptr<RecipeSelectedEvent>& GetRecipeSelectedEvent() const { return recipeSelectedEvent; }
    engine::SceneObject* IngredientsHolder() const { return ingredientsHolder.Get(); }
    engine::SceneObject* TypesToGenerateHolder() const { return typesToGenerateHolder.Get(); }
    engine::SceneObject* CookButton() const { return cookButton.Get(); }
    bool CookButtonPressable() const;

    // Raises the cook event for the selected recipe into the first free slot.
    void OnCookButtonClicked();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnRecipeSelected(ProducibleItemType type);
    void BuildForSelectedRecipe();
    void RefreshIngredientsPanel();
    void ClearIngredients();
    bool AreEnoughIngredientsInInventory();
    void HidePanel();
    void HideWithLevelPanel();
    engine::Text* FindText(engine::SceneObject* under, const char* path) const;

    engine::Ref<engine::SceneObject> typesToGenerateHolder;
    engine::Ref<engine::SceneObject> ingredientsHolder;
    engine::Ref<engine::SceneObject> resultsPanel;
    std::shared_ptr<RecipeSelectedEvent> recipeSelectedEvent;
    std::vector<Recipe> recipes;
    std::shared_ptr<OnCookEvent> onCookEvent;
    engine::Ref<engine::SceneObject> bottomPanel;
    engine::Ref<engine::SceneObject> cookButton;
    engine::Ref<engine::Button> closeButton;
    std::optional<Recipe> selectedRecipe;
    std::optional<ProducibleItemType> openingRecipe;
    engine::Ref<engine::Text> timeToProduceText;
    std::vector<QueueItemController*> queueItems;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> sellForText;
    engine::Ref<engine::Text> titleText;
};

}  // namespace oatvale
