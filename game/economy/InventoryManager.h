#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide inventory of item counts. Filled in as its subsystem is built.
class InventoryManager : public FarmBehaviour {};

}  // namespace oatvale
