#pragma once
#include <memory>

#include "game/core/FarmBehaviour.h"
#include "game/core/ProducibleItemType.h"

namespace oatvale {

class RecipeSelectedEvent;

// One recipe button of the generator panel: shows the result's picture, selects the recipe when
// pressed, and is drawn larger while its recipe is the selected one.
class TypeToGenerateController : public FarmBehaviour {
public:
    static constexpr float kSelectedScale = 1.2f;

    void Init(ProducibleItemType producibleItemType, const std::shared_ptr<RecipeSelectedEvent>& recipeSelectedEvent);
};

}  // namespace oatvale
