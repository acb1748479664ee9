#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"
#include "game/ui/Category.h"
#include "game/ui/CategorySelectedEvent.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace oatvale {

// One tab of the builder panel: a scrolling row of item cards, shown while its category is selected.
class CategoryPanelController : public FarmBehaviour {
public:
    const engine::Template* itemPanelTemplate = nullptr;

    void InitPanel(const Category& category, const std::shared_ptr<CategorySelectedEvent>& categorySelectedEvent);
    void InitCategoryItems(const std::vector<const CategoryItem*>& items);
    void OnCategorySelected(const std::string& categoryName);

    engine::SceneObject* CategoryItemsHolder() const { return categoryItemsHolder.Get(); }

private:
    engine::Ref<engine::SceneObject> categoryItemsHolder;
    std::optional<Category> category;
};

}  // namespace oatvale
