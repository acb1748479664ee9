#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide player progress: XP, level and coins. Filled in as its subsystem is built.
class PlayerManager : public FarmBehaviour {};

}  // namespace oatvale
