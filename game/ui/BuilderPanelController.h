#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide builder panel. Filled in as its subsystem is built.
class BuilderPanelController : public FarmBehaviour {};

}  // namespace oatvale
