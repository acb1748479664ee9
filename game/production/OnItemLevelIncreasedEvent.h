#pragma once
#include <memory>

#include "game/core/GameEvent.h"
#include "game/save/Draggable.h"

namespace oatvale {

// Raised by the level panel when a building's level rises; carries that building's record.
class OnItemLevelIncreasedEvent : public GameEvent<std::shared_ptr<Draggable>> {};

}  // namespace oatvale
