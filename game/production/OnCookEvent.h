#pragma once
#include "game/catalogue/Recipe.h"
#include "game/core/GameEvent.h"
#include "game/core/QueueItemBase.h"

namespace oatvale {

// Raised by the generator panel's cook button: the recipe to cook and the queue slot that will
// show the cooking once it has started.
class OnCookEvent : public GameEvent<Recipe, QueueItemBase*> {};

}  // namespace oatvale
