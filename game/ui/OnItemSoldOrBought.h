#pragma once
#include "game/core/GameEvent.h"

namespace oatvale {

// Raised after units of an item were sold or bought in the storage panel: one per storage panel
// (its total follows) and one per tile (its count follows).
class OnItemSoldOrBought : public GameEvent<> {};

}  // namespace oatvale
