#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide catalogue of producible items. Filled in as its subsystem is built.
class ProducibleItemsManager : public FarmBehaviour {};

}  // namespace oatvale
