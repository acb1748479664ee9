/*
 * Fills the builder panel with its tabs and closes it when a touch begins outside. Awake makes the
 * categories, clones one panel and one button for each from the template's placeholders, and gives
 * all of them the same CategorySelectedEvent. Tabs are told apart by category name, which is what
 * the event carries.
 */
#include "game/ui/BuilderPanelController.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/WidgetFactory.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/Names.h"
#include "game/ui/CategoryButtonController.h"
#include "game/ui/CategoryPanelController.h"
#include "game/ui/InterfaceTexts.h"
#include "game/ui/PanelDismissal.h"

namespace oatvale {

namespace {

// The tab's cards, from the BuildingKinds rows that name it.
std::vector<const CategoryItem*> ItemsOf(BuilderTab tab) {
    std::vector<const CategoryItem*> items;
    // CategoryItem::Of throws for a kind the builder does not offer, so a kind listed under a tab
    // must also be an offered one. The pointers lead into a static catalogue and outlive the
    // panel.
    for (const BuildingKind* kind : BuildingKinds::OfTab(tab)) items.push_back(&CategoryItem::Of(kind->type));
    return items;
}

}  // namespace

Category BuilderPanelController::GetHarvestCategory() {
    return Category(InterfaceTexts::Strings().Gardening(), ItemsOf(BuilderTab::Gardening));
}

Category BuilderPanelController::GetAnimalsCategory() {
    return Category(InterfaceTexts::Strings().Farms(), ItemsOf(BuilderTab::Farms));
}

Category BuilderPanelController::GetOtherCategory() {
    return Category(InterfaceTexts::Strings().Other(), ItemsOf(BuilderTab::Other));
}

Category BuilderPanelController::GetDefenseCategory() {
    return Category(InterfaceTexts::Strings().Defense(), ItemsOf(BuilderTab::Defense));
}

void BuilderPanelController::InitCategories() {
    // This order is the order of the tabs, and the first one is open at the start.
    categories = {GetHarvestCategory(), GetAnimalsCategory(), GetOtherCategory(), GetDefenseCategory()};
}

void BuilderPanelController::Awake() {
    InitCategories();
    engine::SceneObject* self = GetObject();
    engine::SceneObject* panelPlaceholder = self->Find(Names::CategoryPanelPlaceholderName);
    engine::SceneObject* buttonsHolder = self->Find("CategoryButtonsHolder");
    engine::SceneObject* buttonPlaceholder = buttonsHolder ? buttonsHolder->Find(Names::CategoryButton) : nullptr;
    // Without both placeholders there is nothing to clone, so the panel stays without working tabs
    // and no selection is announced.
    if (!panelPlaceholder || !buttonPlaceholder) return;

    // Cloning must come before the placeholders are switched off and destroyed. The same index
    // then joins a category with its panel and its button.
    std::vector<engine::SceneObject*> panels, buttons;
    for (size_t i = 0; i < categories.size(); ++i) {
        panels.push_back(engine::WidgetFactory::Clone(*panelPlaceholder, self));
        buttons.push_back(engine::WidgetFactory::Clone(*buttonPlaceholder, buttonsHolder));
    }
    // The placeholders go at the end of the frame; until then they must neither show nor count.
    panelPlaceholder->SetActive(false);
    buttonPlaceholder->SetActive(false);
    engine::Destroy(panelPlaceholder);
    engine::Destroy(buttonPlaceholder);

    for (size_t i = 0; i < categories.size(); ++i) {
        if (auto* panel = panels[i]->GetComponent<CategoryPanelController>())
            panel->InitPanel(categories[i], categorySelectedEvent);
        if (auto* button = buttons[i]->GetComponent<CategoryButtonController>())
            button->InitButton(categories[i].CategoryName(), categorySelectedEvent);
    }
    // The first tab is announced after the loop, when the panels and buttons have all received the
    // event; sent earlier, it would miss those not yet initialised.
    categorySelectedEvent->Invoke(categories.front().CategoryName());
}

void BuilderPanelController::Update() {
    // Only the first touch is examined, so a second finger outside does not close the panel.
    if (engine::Input::TouchCount() < 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (PanelDismissal::TouchBeganOutside(*GetObject(), touch)) HideAndReset();
}

// There is no state to reset: the object is destroyed, and the next opening starts from the
// template.
void BuilderPanelController::HideAndReset() { engine::Destroy(GetObject()); }

}  // namespace oatvale
