#pragma once
#include "engine/Math.h"
#include "engine/ui/PointerHandler.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Makes a widget follow the finger once it has moved far enough from where the drag began.
// Kept for a generator panel widget the player drags out; no panel template carries it yet.
class GeneratorItemToDragController : public FarmBehaviour, public engine::PointerHandler {
public:
    int offsetBeforeDrag = 20;  // pixels

    bool Touching() const { return touching; }
    bool Dragging() const { return dragging; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;

private:
    bool touching = false;
    engine::vec2 touchFirstPosition{0, 0};
    bool dragging = false;
};

}  // namespace oatvale
