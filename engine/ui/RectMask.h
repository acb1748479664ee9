#pragma once
#include "engine/Component.h"

namespace engine {

// Clips the drawing and the hit test of everything under this widget to its rectangle.
class RectMask : public Component {};

}  // namespace engine
