/*
 * Runs one building card of the shop: its name, picture, price, count and button. Awake finds the
 * widgets and must run before InitItem, which binds the card to a CategoryItem and fills it. The
 * count, the level and the coins are asked of the grid and player managers whenever they are
 * needed, not stored. A tap spawns the building and then closes the whole builder panel.
 */
#include "game/ui/CategoryItemController.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/ModelPreview.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/economy/ItemsToDropManager.h"
#include "game/economy/PlayerManager.h"
#include "game/grid/GridManager.h"
#include "game/services/IStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/BuildingPictures.h"
#include "game/ui/UIManager.h"

namespace oatvale {

namespace {

// Accepts a null root, so a lookup inside a panel that was not found gives null instead of
// crashing. The exact path is preferred to a match deeper in the tree.
engine::SceneObject* FindUnder(engine::SceneObject* root, const char* path) {
    if (!root) return nullptr;
    if (engine::SceneObject* o = root->Find(path)) return o;
    return root->FindDescendant(path);
}

template <class T>
T* WidgetAt(engine::SceneObject* root, const char* path) {
    engine::SceneObject* o = FindUnder(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}

void SwitchOffAndOn(engine::SceneObject* o) {
    if (!o) return;
    // Only the layout component is toggled, so the object itself stays active throughout.
    if (auto* layout = o->GetComponent<engine::LayoutGroup>()) {
        layout->SetEnabled(false);
        layout->SetEnabled(true);
    }
}

}  // namespace

void CategoryItemController::Awake() {
    engine::SceneObject* self = GetObject();
    itemName = WidgetAt<engine::Text>(self, "ItemName");
    itemImage = WidgetAt<engine::Image>(self, "ItemImage");
    costPanel = FindUnder(self, "CostPanel");
    costText = WidgetAt<engine::Text>(costPanel.Get(), "CostText");
    numberOfItemsPanel = FindUnder(self, "NumberOfItemsPanel");
    currentNumberText = WidgetAt<engine::Text>(numberOfItemsPanel.Get(), "CurrentNumberText");
    maxNumberText = WidgetAt<engine::Text>(numberOfItemsPanel.Get(), "MaxNumberText");
    moreAtPanel = FindUnder(numberOfItemsPanel.Get() ? numberOfItemsPanel.Get() : self, "MoreAtPanel");
    // This covers a card that has a count panel but keeps MoreAtPanel outside it, where the lookup
    // above does not search.
    if (!moreAtPanel) moreAtPanel = FindUnder(self, "MoreAtPanel");
    maxText = WidgetAt<engine::Text>(numberOfItemsPanel.Get(), "MaxText");
    if (!maxText) maxText = WidgetAt<engine::Text>(self, "MaxText");
    levelRequiredText = WidgetAt<engine::Text>(moreAtPanel.Get(), "LevelImage/LevelRequiredText");

    button = self->GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) {
        // The listener holds a Ref and not a bare this, so a click that arrives after the card is
        // gone finds null and does nothing.
        engine::Ref<CategoryItemController> ref(this);
        b->onClick.AddListener([ref] {
            CategoryItemController* card = ref.Get();
            if (!card) return;
            card->SpawnItem();
            // The panel is closed last, because SpawnItem still reads this card's item and scene.
            card->GetBuilderPanelController().HideAndReset();
        });
    }
}

// InitItem sets the picture at once; this sets it again a frame after the start, and does nothing
// if the card has no item by then.
void CategoryItemController::Start() { StartRoutine(SetItemImageAfterOneFrame()); }

void CategoryItemController::OnEnable() {
    // The card can be enabled before InitItem has run, and CurrentNumber would then dereference a
    // null item. Later enablings renew the count and the button, since buildings and coins may
    // have changed while the card was hidden.
    if (!categoryItem) return;
    if (engine::Text* t = currentNumberText.Get()) t->text = std::to_string(CurrentNumber());
    ToggleItemEnabled();
}

int CategoryItemController::CurrentNumber() { return GetGridManager().GetCurrentNumberOfItems(categoryItem->Type()); }

int CategoryItemController::PlayerLevel() { return GetPlayerManager().Level().LevelNumber; }

void CategoryItemController::InitItem(const CategoryItem& item) {
    // The item is kept by pointer, so it must outlive the card; the entries of the static
    // CategoryItem catalogue do.
    categoryItem = &item;
    GetObject()->SetName(item.Name());
    if (engine::Text* t = itemName.Get()) t->text = item.Name();
    SetItemImage();
    const int n = CurrentNumber();
    const int level = PlayerLevel();
    if (engine::Text* t = currentNumberText.Get()) t->text = std::to_string(n);
    // The price is looked up with the number already on the farm, so it is the price of the next
    // one and can differ from that of the last.
    if (engine::Text* t = costText.Get()) t->text = std::to_string(PlaceableItemsAllowance::GetCost(item.Type(), n));
    if (engine::Text* t = maxNumberText.Get())
        t->text = std::to_string(PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(item.Type(), level));
    ToggleItemEnabled();
    ToggleMoreAtLevelPanel();
    // The texts have just changed, so the layouts are computed again. The count and price rows
    // also have their layout groups switched off and on.
    engine::LayoutGroup::RebuildAll(*GetObject());
    SwitchOffAndOn(numberOfItemsPanel.Get());
    SwitchOffAndOn(costPanel.Get());
}

bool CategoryItemController::MaxNumberAtThisLevelWasReached() {
    // At or above the limit counts as reached. A kind not yet open has a limit of 0, so it is
    // reached with none built, since 0 >= 0.
    return CurrentNumber() >= PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(categoryItem->Type(), PlayerLevel());
}

void CategoryItemController::ToggleItemEnabled() {
    engine::Button* b = button.Get();
    if (!b || !categoryItem) return;
    const int cost = PlaceableItemsAllowance::GetCost(categoryItem->Type(), CurrentNumber());
    // Coins equal to the price are enough: at a price of 100, a player with 100 can buy and one
    // with 99 cannot.
    b->SetInteractable(!MaxNumberAtThisLevelWasReached() && GetPlayerManager().CoinsAmount() >= cost);
}

// Below the limit the card stays as the template made it. At the limit it shows the level where
// more are allowed, or the text for the maximum if there is no such level. Parts switched here are
// not switched back, so the method counts on a freshly built card, which the builder panel
// provides at every opening.
void CategoryItemController::ToggleMoreAtLevelPanel() {
    if (!MaxNumberAtThisLevelWasReached()) return;
    const int m = PlaceableItemsAllowance::GetLevelAtNextMaxNumberOfItems(categoryItem->Type(), PlayerLevel());
    const IStringCollection& texts = LanguageManager::StringCollection();
    // Zero means that no later level raises the limit.
    if (m != 0) {
        if (engine::SceneObject* panel = moreAtPanel.Get()) panel->SetActive(true);
        if (engine::Text* t = levelRequiredText.Get()) t->text = std::to_string(m);
        // A kind not open yet reads "At level 5" rather than "0/0 → 5".
        if (PlaceableItemsAllowance::GetMaxNumberOfItemsAtLevel(categoryItem->Type(), PlayerLevel()) == 0) {
            // For a kind with a limit of 0 now that opens at level 5, both numbers and the slash
            // are hidden and the arrow's text is replaced, which leaves the words and the 5.
            for (engine::Text* t : {currentNumberText.Get(), maxNumberText.Get()})
                if (t) t->GetObject()->SetActive(false);
            if (engine::SceneObject* counts = numberOfItemsPanel.Get())
                if (engine::SceneObject* slash = counts->Find("Slash")) slash->SetActive(false);
            if (engine::SceneObject* panel = moreAtPanel.Get())
                if (engine::SceneObject* arrow = panel->Find("Arrow"))
                    if (auto* t = arrow->GetComponent<engine::Text>()) t->text = texts.AtLevel();
        }
    } else if (engine::Text* t = maxText.Get()) {
        t->text = texts.Max();
        t->GetObject()->SetActive(true);
    }
}

void CategoryItemController::SetItemImage() {
    engine::Image* image = itemImage.Get();
    if (!image || !categoryItem) return;
    const DraggableItemType type = categoryItem->Type();
    engine::SpriteRef picture;
    // The kind's row decides where the picture comes from. Model and None leave it empty here, and
    // so does a flat template without an upright sprite; all of these go on to the rendering
    // below.
    switch (BuildingKinds::Of(type).picture) {
        case CardPicture::FlatPicture:
            picture = BuildingPictures::FirstFlatPicture(GetObject()->GetScene(), GetItemsToDropManager().GetItemToDropTemplate(type));
            break;
        case CardPicture::CardSprite: picture = turretSprite; break;
        case CardPicture::Model:
        case CardPicture::None: break;
    }
    // Kinds without a picture of their own are drawn from their model, over a clear background.
    if (!picture && engine::ModelPreview::HasBackend())
        picture = engine::ModelPreview::Render(GetItemsToDropManager().GetItemToDropTemplate(type), {0, 0, 0, 0},
                                               engine::ModelPreview::kSize);
    // The picture can still be empty when there is no preview backend, and the card then gets a
    // tile in the kind's colour.
    BuildingPictures::Show(*image, type, picture);
}

engine::Routine CategoryItemController::SetItemImageAfterOneFrame() {
    co_await engine::NextFrame();
    SetItemImage();
}

void CategoryItemController::SpawnItem() {
    GetGridManager().SpawnObjectInCameraCenter(categoryItem->Type());
    // The action is raised after the spawn, so whoever handles it finds the spawn request already
    // made.
    UIManager::RaisePlayerAction(GetObject()->GetScene(), PlayerAction::BuildingOffered, categoryItem->Type());
}

}  // namespace oatvale
