#pragma once
#include "game/core/FarmBehaviour.h"
#include "game/core/ProducibleItemType.h"

namespace oatvale {

// What a generator asks of the panel it opened. GeneratorPanelController (game/ui) is the one
// implementation.
class GeneratorPanelBase : public FarmBehaviour {
public:
    // Pressable only with every ingredient held in its amount and a free queue slot.
    virtual void ToggleCookButton() = 0;
    // Before its first frame: the recipe it opens on (the one last cooked there) instead of the
    // first; one the generator does not make is ignored.
    virtual void SetOpeningRecipe(ProducibleItemType type) = 0;
};

}  // namespace oatvale
