#pragma once
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide camera rig controller. Filled in as its subsystem is built.
class CameraController : public FarmBehaviour {};

}  // namespace oatvale
