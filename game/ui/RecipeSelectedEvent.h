#pragma once
#include "game/core/GameEvent.h"
#include "game/core/ProducibleItemType.h"

namespace oatvale {

// Raised to select the recipe that makes this item; the recipe buttons listen to draw the
// selected one larger.
class RecipeSelectedEvent : public GameEvent<ProducibleItemType> {};

}  // namespace oatvale
