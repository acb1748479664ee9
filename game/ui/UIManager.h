#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide panel factory. Filled in as its subsystem is built.
class UIManager : public FarmBehaviour {};

}  // namespace oatvale
