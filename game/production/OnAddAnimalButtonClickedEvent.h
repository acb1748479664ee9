#pragma once
#include "game/core/GameEvent.h"

namespace oatvale {

// Raised by the buy-animals panel's add button; owned and listened to by the farm.
class OnAddAnimalButtonClickedEvent : public GameEvent<> {};

}  // namespace oatvale
