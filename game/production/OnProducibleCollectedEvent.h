#pragma once
#include <string>

#include "game/core/GameEvent.h"

namespace oatvale {

// Raised by a bed's production when its crop is collected; carries the crop's name ("Corn").
class OnProducibleCollectedEvent : public GameEvent<std::string> {};

}  // namespace oatvale
