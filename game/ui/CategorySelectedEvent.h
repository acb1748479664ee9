#pragma once
#include <string>

#include "game/core/GameEvent.h"

namespace oatvale {

// Raised with a category name to show that tab of the builder panel.
class CategorySelectedEvent : public GameEvent<std::string> {};

}  // namespace oatvale
