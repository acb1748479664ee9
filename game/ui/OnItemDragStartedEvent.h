#pragma once
#include "game/core/GameEvent.h"

namespace oatvale {

class ItemToDragController;

// Raised by an item of the planting strip when its drag begins; carries that item.
class OnItemDragStartedEvent : public GameEvent<ItemToDragController*> {};

}  // namespace oatvale
