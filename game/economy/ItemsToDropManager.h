#pragma once
#include "engine/Template.h"
#include "game/core/DraggableItemType.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide templates of the buildings, one per kind, set by the scene set-up.
// The pig farm, sheep farm and mill templates are kept for those kinds; nothing offers or places them yet.
class ItemsToDropManager : public FarmBehaviour {
public:
    const engine::Template* bedTemplate = nullptr;
    const engine::Template* appleTreeTemplate = nullptr;
    const engine::Template* pearTreeTemplate = nullptr;
    const engine::Template* chickenFarmTemplate = nullptr;
    const engine::Template* cowFarmTemplate = nullptr;
    const engine::Template* pigFarmTemplate = nullptr;
    const engine::Template* sheepFarmTemplate = nullptr;
    const engine::Template* dairyFactoryTemplate = nullptr;
    const engine::Template* feedsGeneratorTemplate = nullptr;
    const engine::Template* kitchenTemplate = nullptr;
    const engine::Template* millTemplate = nullptr;
    const engine::Template* drinksGeneratorTemplate = nullptr;
    const engine::Template* mainHouseTemplate = nullptr;
    const engine::Template* turretTemplate = nullptr;

    // The kind's field; throws for a value outside the enumeration.
    void SetItemToDropTemplate(DraggableItemType draggableItemType, const engine::Template* t);
    // The template placed on the grid for the kind; throws for a kind without one.
    const engine::Template& GetItemToDropTemplate(DraggableItemType draggableItemType) const;
};

}  // namespace oatvale
