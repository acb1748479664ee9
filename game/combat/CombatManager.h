#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide battle cycle. Filled in as its subsystem is built.
class CombatManager : public FarmBehaviour {};

}  // namespace oatvale
