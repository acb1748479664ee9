#pragma once
#include "engine/Math.h"

namespace engine {

struct PointerEventData {
    int fingerId = 0;
    vec2 position{0, 0};       // screen pixels, bottom-left origin
    vec2 pressPosition{0, 0};
    vec2 delta{0, 0};          // since the last notification
};

// Implemented by widget components that react to a finger. The event system sends the press,
// release and click to the nearest object (the hit widget or an ancestor) that handles presses,
// and the drag notifications to the nearest one that handles drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
