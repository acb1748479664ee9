#pragma once
#include "game/core/GameEvent.h"

namespace oatvale {

// Raised by PlayerManager on a new level (never while loading), with the level and whether it is
// celebrated now: a battle's reward holds the celebration back for its result card, which opens
// it once closed.
class OnLevelUpEvent : public GameEvent<int, bool> {};

}  // namespace oatvale
