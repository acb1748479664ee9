#pragma once
#include <memory>

#include "game/core/GameEvent.h"
#include "game/save/ProducibleState.h"

namespace oatvale {

// Raised by a ready queue slot of the generator panel: the record of the cooking to collect.
class OnCollectClickedEvent : public GameEvent<std::shared_ptr<ProducibleState>> {};

}  // namespace oatvale
