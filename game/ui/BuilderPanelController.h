#pragma once
#include <memory>
#include <vector>

#include "game/core/FarmBehaviour.h"
#include "game/ui/Category.h"
#include "game/ui/CategorySelectedEvent.h"

namespace oatvale {

// The shop of buildings: four tabs of cards, built anew on every opening; closed by a card tap or
// by a touch that begins outside it.
class BuilderPanelController : public FarmBehaviour {
public:
    BuilderPanelController() : categorySelectedEvent(std::make_shared<CategorySelectedEvent>()) {}

    void HideAndReset();

    const std::vector<Category>& Categories() const { return categories; }
    const std::shared_ptr<CategorySelectedEvent>& GetCategorySelectedEvent() const { return categorySelectedEvent; }

    static Category GetHarvestCategory();
    static Category GetAnimalsCategory();
    static Category GetOtherCategory();
    static Category GetDefenseCategory();

protected:
    void Awake() override;
    void Update() override;

private:
    void InitCategories();

    std::vector<Category> categories;
    const std::shared_ptr<CategorySelectedEvent> categorySelectedEvent;
};

}  // namespace oatvale
