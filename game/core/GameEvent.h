#pragma once
#include "engine/ui/WidgetEvent.h"

namespace oatvale {

// An event of the game carrying zero, one or two values. Listeners run synchronously, in the order
// they were added; one added while the event is being raised waits for the next raise. Same
// machinery as the widgets' events.
template <class... Args>
class GameEvent : public engine::WidgetEvent<Args...> {
    static_assert(sizeof...(Args) <= 2, "events carry at most two values");
};

}  // namespace oatvale
