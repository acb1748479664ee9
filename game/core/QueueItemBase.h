#pragma once
#include <memory>

#include "game/core/FarmBehaviour.h"

namespace oatvale {

class OnCollectClickedEvent;
class ProducibleBase;

// What a generator asks of the queue slot a cooking was asked from: to show the cooking once it
// has started. QueueItemController (game/ui) is the one implementation.
class QueueItemBase : public FarmBehaviour {
public:
    virtual void Init(std::shared_ptr<OnCollectClickedEvent> onCollectClickedEvent, ProducibleBase* producibleBase) = 0;
};

}  // namespace oatvale
