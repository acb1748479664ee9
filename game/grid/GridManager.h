#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide grid manager: spawns and holds the placed buildings. Filled in as its subsystem is built.
class GridManager : public FarmBehaviour {};

}  // namespace oatvale
