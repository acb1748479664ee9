/*
 * Turns drag deltas from pixels into canvas units, moves the content on the enabled axes and then
 * clamps it. The clamp compares both rectangles in screen pixels, so it needs a RectTransform on
 * this object as well as the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::OnDrag(const PointerEventData& e) {
    const auto* rt = GetObject()->GetComponent<RectTransform>();
    const float s = rt ? rt->ScaleFactor() : 1;
    ScrollBy(e.delta / s);
}

void ScrollRect::ScrollBy(vec2 units) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x += units.x;
    if (vertical) c->anchoredPosition.y += units.y;
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    const auto* viewport = GetObject()->GetComponent<RectTransform>();
    if (!c || !viewport) return;
    const Rect v = viewport->ScreenRect();
    const float s = viewport->ScaleFactor();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const Rect r = c->ScreenRect();
        const float vMin = axis == 0 ? v.x : v.y, vSize = axis == 0 ? v.width : v.height;
        const float cMin = axis == 0 ? r.x : r.y, cSize = axis == 0 ? r.width : r.height;
        float target = cMin;
        if (cSize <= vSize) {
            // Rows start at the left, columns at the top.
            target = centerWhenSmaller ? vMin + (vSize - cSize) * 0.5f : (axis == 0 ? vMin : vMin + vSize - cSize);
        } else {
            // Larger content has to keep covering the viewport: with vMin 0, vSize 100 and cSize
            // 300, cMin stays between -200 and 0.
            target = std::clamp(cMin, vMin + vSize - cSize, vMin);
        }
        // The shift is in pixels, so the scale turns it into canvas units.
        c->anchoredPosition[axis] += (target - cMin) / s;
    }
}

}  // namespace engine
