#pragma once
#include "game/core/GameEvent.h"

namespace oatvale {

// Raised by an item of the planting strip when its drag ends.
class OnItemDragEndEvent : public GameEvent<> {};

}  // namespace oatvale
