#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide templates of the buildings. Filled in as its subsystem is built.
class ItemsToDropManager : public FarmBehaviour {};

}  // namespace oatvale
