/*
 * Fills one tab with item cards and shows or hides the tab by category name. InitPanel comes
 * first: it stores the category that later selections are compared with and finds the holder that
 * receives the cards. After that, the shared event drives visibility through OnCategorySelected.
 */
#include "game/ui/CategoryPanelController.h"

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/CategoryItemController.h"

namespace oatvale {

void CategoryPanelController::InitPanel(const Category& c, const std::shared_ptr<CategorySelectedEvent>& event) {
    category = c;
    GetObject()->SetName(std::string("CategoryPanel") + " - " + c.CategoryName());
    // The event is shared and may outlive this panel, so the listener keeps a Ref and tests it at
    // call time.
    engine::Ref<CategoryPanelController> self(this);
    event->AddListener([self](const std::string& name) {
        if (CategoryPanelController* p = self.Get()) p->OnCategorySelected(name);
    });
    categoryItemsHolder = GetObject()->Find("CategoryItemsViewport/CategoryItemsHolder");
    InitCategoryItems(c.CategoryItems());
    // Runs after the cards exist, so the layout takes them into account.
    engine::LayoutGroup::RebuildAll(*GetObject());
}

void CategoryPanelController::InitCategoryItems(const std::vector<const CategoryItem*>& items) {
    engine::SceneObject* holder = categoryItemsHolder.Get();
    if (!holder || !itemPanelTemplate) return;
    for (const CategoryItem* item : items) {
        engine::SceneObject* card = GetObject()->GetScene().Instantiate(*itemPanelTemplate, holder);
        if (auto* controller = card->GetComponent<CategoryItemController>()) controller->InitItem(*item);
    }
}

void CategoryPanelController::OnCategorySelected(const std::string& categoryName) {
    GetObject()->SetActive(category && categoryName == category->CategoryName());
}

}  // namespace oatvale
