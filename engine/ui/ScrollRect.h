#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A viewport that clips its content and scrolls it by drag. The content is kept inside the
// viewport; content smaller than the viewport is centred (or pinned to the start).
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool centerWhenSmaller = true;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override {}

    // Moves the content by a number of canvas units and keeps it inside.
    void ScrollBy(vec2 canvasUnits);
    void Clamp();

protected:
    void LateUpdate() override { Clamp(); }
};

}  // namespace engine
