#pragma once
#include "engine/Math.h"

namespace oatvale::panel_colours {

// The colours the panels share: a cream card with a sand band, dark ink, and the action colours.
constexpr engine::Color Panel{0.99f, 0.96f, 0.88f, 0.98f};
constexpr engine::Color Band{0.93f, 0.87f, 0.75f, 1};
// Cards, tiles and slots on a panel.
constexpr engine::Color Card{1, 0.99f, 0.96f, 1};
constexpr engine::Color Ink{0.24f, 0.19f, 0.14f, 1};
constexpr engine::Color White{1, 1, 1, 1};
constexpr engine::Color Gold{1, 0.80f, 0.22f, 1};
constexpr engine::Color Green{0.34f, 0.70f, 0.30f, 1};
constexpr engine::Color Blue{0.30f, 0.55f, 0.85f, 1};
constexpr engine::Color Red{0.86f, 0.26f, 0.22f, 1};

}  // namespace oatvale::panel_colours
