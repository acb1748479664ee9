#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide HUD stats panel. Filled in as its subsystem is built.
class StatsPanelController : public FarmBehaviour {};

}  // namespace oatvale
