/*
 * Runs a generator's panel: its queue slots, its row of recipes, and the details and cook button
 * of the chosen recipe. Awake finds the widgets and creates the recipe event, InitPanel fills the
 * queue and picks the recipe list, and Start builds the recipe buttons from that list, so they
 * must run in this order. A choice comes through recipeSelectedEvent to OnRecipeSelected, and the
 * stored selectedRecipe then drives the ingredient rows, the result and the cook button. The panel
 * does not cook by itself: a click passes the recipe and a free slot to onCookEvent.
 */
#include "game/ui/GeneratorPanelController.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/camera/TouchHelper.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/catalogue/RecipesCollection.h"
#include "game/core/DraggableItemType.h"
#include "game/economy/InventoryManager.h"
#include "game/production/OnCollectClickedEvent.h"
#include "game/production/OnCookEvent.h"
#include "game/services/LanguageManager.h"
#include "game/services/SecondsToStringConverter.h"
#include "game/ui/IngredientController.h"
#include "game/ui/PanelDismissal.h"
#include "game/ui/QueueItemController.h"
#include "game/ui/RecipeSelectedEvent.h"
#include "game/ui/TypeToGenerateController.h"

namespace oatvale {
namespace {

// The building kind whose name heads the panel.
std::optional<DraggableItemType> BuildingOf(GeneratorTypes type) {
    // The first kind with a matching generator wins. Kinds without a generator are passed over,
    // and with no match the panel keeps the title it has.
    for (const BuildingKind& kind : BuildingKinds::All())
        if (kind.generator && kind.generator->kind == type) return kind.type;
    return std::nullopt;
}

// Lines a holder's children up now and leaves them so: the interface arranges every switched-on
// group in every frame, and these rows change only when the panel rebuilds them.
void LayOutOnce(engine::SceneObject* holder) {
    if (!holder) return;
    for (auto* group : holder->GetComponents<engine::LayoutGroup>()) {
        // Rebuild is called directly because the group may already be off: the ingredient row is
        // laid out again for each newly chosen recipe, after the previous call disabled its group.
        group->Rebuild();
        group->SetEnabled(false);
    }
}

}  // namespace

GeneratorPanelController::GeneratorPanelController() = default;
GeneratorPanelController::~GeneratorPanelController() = default;

// Accepts a null parent and answers null for a missing object or text, so Awake can chain lookups
// without checking each step.
engine::Text* GeneratorPanelController::FindText(engine::SceneObject* under, const char* path) const {
    engine::SceneObject* o = under ? under->Find(path) : nullptr;
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// Missing widgets are tolerated here: their references stay empty, and the code that uses them
// checks first and skips that part of the panel.
void GeneratorPanelController::Awake() {
    engine::SceneObject* self = GetObject();
    engine::SceneObject* middle = self->Find("MiddlePanel");
    engine::SceneObject* settings = middle ? middle->Find("SettingsPanel") : nullptr;
    typesToGenerateHolder = middle ? middle->Find("TypesToGenerateViewport/TypesToGenerateHolder") : nullptr;
    if (settings) {
        ingredientsHolder = settings->Find("IngredientsHolder");
        resultsPanel = settings->Find("ResultPanel");
    }
    itemNameText = FindText(settings, "ItemNameText");
    timeToProduceText = FindText(settings, "TimePanel/TimeToProduceText");
    sellForText = FindText(resultsPanel.Get(), "SellForPanel/SellForText");
    titleText = FindText(self, "TitleText");
    bottomPanel = self->Find("BottomPanel");
    if (engine::SceneObject* bottom = bottomPanel.Get()) cookButton = bottom->Find("CookButton");
    if (engine::SceneObject* close = self->Find("CloseButton")) closeButton = close->GetComponent<engine::Button>();

    // Created before Start, which hands this same event to the recipe buttons and raises it for
    // the opening recipe.
    recipeSelectedEvent = std::make_shared<RecipeSelectedEvent>();
    recipeSelectedEvent->AddListener([this](ProducibleItemType type) { OnRecipeSelected(type); });
    if (engine::Button* close = closeButton.Get()) close->onClick.AddListener([this] { HideWithLevelPanel(); });
    if (engine::SceneObject* cook = cookButton.Get())
        if (auto* button = cook->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnCookButtonClicked(); });
}

// Expects Awake to have run, as the title is found there, and must come before Start, which reads
// `recipes`. It appends to the queue slots, so it is meant to be called once for a panel.
void GeneratorPanelController::InitPanel(GeneratorTypes generatorType, std::shared_ptr<OnCookEvent> cookEvent,
                                         std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent,
                                         int maxQueueLength, const std::vector<ProducibleBase*>& generatorProducibleBases) {
    engine::SceneObject* holder = GetObject()->Find(kQueueHolderPath);
    if (!holder || !queueItemPanelTemplate) throw std::runtime_error("The generator panel has no queue holder or slot template");
    for (int i = 0; i < maxQueueLength; ++i) {
        engine::SceneObject* slot = GetObject()->GetScene().Instantiate(*queueItemPanelTemplate, holder);
        // Only slots that carry a controller are recorded, so the free-slot searches can use each
        // pointer without a null check.
        if (auto* controller = slot->GetComponent<QueueItemController>()) queueItems.push_back(controller);
    }
    // Stops at the shorter list: with 2 producibles and 5 slots, the first 2 slots are filled and
    // 3 stay free; with more producibles than slots, the rest are not shown.
    const size_t shown = std::min(generatorProducibleBases.size(), queueItems.size());
    for (size_t i = 0; i < shown; ++i) queueItems[i]->Init(onCollectClickedEvent, generatorProducibleBases[i]);
    LayOutOnce(holder);
    onCookEvent = std::move(cookEvent);

    switch (generatorType) {
        case GeneratorTypes::Feed: recipes = RecipesCollection::GetCattleFeedRecipes(); break;
        case GeneratorTypes::Kitchen: recipes = RecipesCollection::GetKitchenRecipes(); break;
        case GeneratorTypes::Drink: recipes = RecipesCollection::GetDrinksRecipes(); break;
        case GeneratorTypes::DairyFactory: recipes = RecipesCollection::GetDairyRecipes(); break;
        // A new generator type needs its own case above, or opening its panel ends here.
        default: throw std::runtime_error(fmt::format("Generator panel is not supported for {0}", ToString(generatorType)));
    }
    if (engine::Text* title = titleText.Get())
        if (auto building = BuildingOf(generatorType))
            title->SetText(LanguageManager::GetProducibleName(ToString(*building)));
}

void GeneratorPanelController::Start() {
    if (typeToGenerateTemplate)
        if (engine::SceneObject* holder = typesToGenerateHolder.Get())
            for (const Recipe& recipe : recipes) {
                engine::SceneObject* button = GetObject()->GetScene().Instantiate(*typeToGenerateTemplate, holder);
                if (auto* controller = button->GetComponent<TypeToGenerateController>())
                    controller->Init(recipe.ResultItemType, recipeSelectedEvent);
            }
    LayOutOnce(typesToGenerateHolder.Get());
    if (!recipes.empty()) {
        // The requested opening recipe counts only if this generator can make it; otherwise the
        // first recipe in the list is shown.
        const bool known = openingRecipe && std::any_of(recipes.begin(), recipes.end(), [&](const Recipe& r) {
                               return r.ResultItemType == *openingRecipe;
                           });
        // Goes through the event rather than calling OnRecipeSelected directly, so the opening
        // choice takes the same route as a later one.
        recipeSelectedEvent->Invoke(known ? *openingRecipe : recipes.front().ResultItemType);
    }
    if (engine::SceneObject* cook = cookButton.Get()) cook->SetActive(true);
}

// Ignores a type this generator has no recipe for, and a repeat of the current choice, which would
// only rebuild the same rows.
void GeneratorPanelController::OnRecipeSelected(ProducibleItemType type) {
    auto recipe = std::find_if(recipes.begin(), recipes.end(), [type](const Recipe& r) { return r.ResultItemType == type; });
    if (recipe == recipes.end()) return;
    if (selectedRecipe && selectedRecipe->ResultItemType == type) return;
    SetSelectedRecipe(*recipe);
    const ProducibleItem& item = GetProducibleItemsManager().GetProducibleItem(type);
    if (engine::Text* time = timeToProduceText.Get())
        time->SetText(SecondsToStringConverter::Convert(static_cast<float>(item.TimeToProduce)));
    if (engine::Text* name = itemNameText.Get()) name->SetText(LanguageManager::GetProducibleName(ToString(type)));
}

void GeneratorPanelController::SetSelectedRecipe(const Recipe& recipe) {
    // Must be stored first, because both calls below read selectedRecipe and take no argument.
    selectedRecipe = recipe;
    RefreshIngredientsPanel();
    ToggleCookButton();
}

// Only adds rows, so the old ones must be cleared beforehand; RefreshIngredientsPanel does both in
// that order.
void GeneratorPanelController::BuildForSelectedRecipe() {
    if (!selectedRecipe) return;
    if (engine::SceneObject* holder = ingredientsHolder.Get(); holder && ingredientTemplate)
        for (const Ingredient& ingredient : selectedRecipe->Ingredients) {
            engine::SceneObject* row = GetObject()->GetScene().Instantiate(*ingredientTemplate, holder);
            if (auto* controller = row->GetComponent<IngredientController>()) controller->Init(ingredient);
        }
    LayOutOnce(ingredientsHolder.Get());
    const ProducibleItem& result = GetProducibleItemsManager().GetProducibleItem(selectedRecipe->ResultItemType);
    engine::SceneObject* panel = resultsPanel.Get();
    // Without a result panel the ingredient rows above are still built.
    if (!panel) return;
    if (engine::SceneObject* o = panel->Find("ItemBackground/ItemImage"))
        if (auto* image = o->GetComponent<engine::Image>()) image->sprite = engine::SpriteLibrary::Find(result.ItemSprite);
    if (engine::Text* amount = FindText(panel, "AmountText")) amount->SetText(std::to_string(result.IncreaseOnCollection));
    // Shows the value of the whole batch, not of one piece: 3 pieces at 40 coins give 120.
    // Widening before the multiplication keeps a large product from overflowing int.
    if (engine::Text* sell = sellForText.Get())
        sell->SetText(std::to_string(static_cast<long long>(result.IncreaseOnCollection) * result.CoinsToSell));
}

void GeneratorPanelController::RefreshIngredientsPanel() {
    ClearIngredients();
    BuildForSelectedRecipe();
}

void GeneratorPanelController::ClearIngredients() {
    engine::SceneObject* holder = ingredientsHolder.Get();
    if (!holder) return;
    for (const auto& child : holder->Children()) engine::Destroy(child.get());
}

// Holding exactly the needed amount is enough: 2 needed and 2 in stock passes. A recipe without
// ingredients passes too, while no chosen recipe fails.
bool GeneratorPanelController::AreEnoughIngredientsInInventory() {
    if (!selectedRecipe) return false;
    InventoryManager& inventory = GetInventoryManager();
    return std::all_of(selectedRecipe->Ingredients.begin(), selectedRecipe->Ingredients.end(), [&](const Ingredient& i) {
        return inventory.GetNumberOfItems(ToString(i.ItemType)) >= i.AmountNeeded;
    });
}

// The button needs both a slot without a producible and enough stock. With no slots at all, any_of
// gives false and the button stays off.
void GeneratorPanelController::ToggleCookButton() {
    engine::SceneObject* cook = cookButton.Get();
    auto* button = cook ? cook->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    const bool freeSlot = std::any_of(queueItems.begin(), queueItems.end(),
                                      [](const QueueItemController* slot) { return !slot->ProducibleState; });
    button->SetInteractable(freeSlot && AreEnoughIngredientsInInventory());
}

// Reports the state last set on the button and does not work it out again, so it is only as fresh
// as the latest ToggleCookButton.
bool GeneratorPanelController::CookButtonPressable() const {
    engine::SceneObject* cook = cookButton.Get();
    auto* button = cook ? cook->GetComponent<engine::Button>() : nullptr;
    return button && button->Interactable();
}

void GeneratorPanelController::OnCookButtonClicked() {
    // Takes the first free slot in queue order, by the same test ToggleCookButton uses. A click
    // with a full queue means the button was left enabled, so it throws instead of being ignored.
    auto slot = std::find_if(queueItems.begin(), queueItems.end(),
                             [](const QueueItemController* s) { return !s->ProducibleState; });
    if (slot == queueItems.end()) throw std::runtime_error("Cannot add more producibles");
    if (!selectedRecipe || !onCookEvent) return;
    onCookEvent->Invoke(*selectedRecipe, *slot);
    // Rebuilt only after the listeners have run, so that the new rows are made from the state they
    // leave behind.
    RefreshIngredientsPanel();
}

// Looks at the first touch only. One that began on the panel never closes it; one that began
// outside closes it at once if no widget is under the pointer.
void GeneratorPanelController::Update() {
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!PanelDismissal::TouchBeganOutside(*GetObject(), touch)) return;
    if (!TouchHelper::IsPointerOverUIObject()) {
        HidePanel();
        return;
    }
    // A touch on another widget closes the panel only when a level panel is open and missed too.
    const engine::Scene& scene = GetObject()->GetScene();
    // Searches the canvas first and then the whole scene, so a level panel placed elsewhere is
    // found as well. If there is none, a touch on another widget leaves this panel open.
    const engine::SceneObject* root = engine::Canvas::FindRoot(scene);
    const engine::SceneObject* levelPanel = root ? root->Find(kLevelPanelName) : nullptr;
    if (!levelPanel) levelPanel = scene.Find(kLevelPanelName);
    if (levelPanel && PanelDismissal::TouchBeganOutside(*levelPanel, touch)) HidePanel();
}

void GeneratorPanelController::HidePanel() { engine::Destroy(GetObject()); }

// The close button shuts both panels the generator's tap opened: its level panel left alone would
// stand over the generator and take the next tap meant for it.
void GeneratorPanelController::HideWithLevelPanel() {
    // The level panel is optional: without a canvas or an open level panel, only this panel
    // closes.
    if (engine::SceneObject* root = engine::Canvas::FindRoot(GetObject()->GetScene()))
        if (engine::SceneObject* levelPanel = root->Find(kLevelPanelName)) engine::Destroy(levelPanel);
    HidePanel();
}

}  // namespace oatvale
