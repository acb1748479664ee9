#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide game manager: start-up, save and load, edit mode. Filled in as its subsystem is built.
class GameManager : public FarmBehaviour {};

}  // namespace oatvale
