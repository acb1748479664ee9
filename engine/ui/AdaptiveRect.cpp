#include "engine/ui/AdaptiveRect.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AdaptiveRect::Apply() {
    SceneObject* self = GetObject();
    auto* rt = self ? self->GetComponent<RectTransform>() : nullptr;
    if (!rt || !self->Parent()) return;
    const float scale = rt->ScaleFactor();
    const Rect parentRect = rt->ParentScreenRect();
    const vec2 parent{parentRect.width / scale, parentRect.height / scale};

    const auto current = [&] { return Placement{rt->anchorMin, rt->pivot, rt->anchoredPosition, std::nullopt}; };
    const auto place = [&](const Placement& p) {
        rt->anchorMin = rt->anchorMax = p.anchor;
        rt->pivot = p.pivot;
        rt->anchoredPosition = p.position;
    };
    if (mode_ == Mode::Unset) authoredSize_ = rt->sizeDelta;
    // The last move back inside is undone first: it depends on the parent's size.
    rt->anchoredPosition -= shift_;
    shift_ = {0, 0};
    const Mode want = narrow && parent.x < narrowBelow ? Mode::Narrow : Mode::Wide;
    if (want != mode_) {
        if (want == Mode::Narrow) {
            wide_ = current();
            place(*narrow);
        } else if (mode_ == Mode::Narrow) {
            place(wide_);
        }
        mode_ = want;
    }
    if (rt->anchorMin != rt->anchorMax) return;  // stretched: the parent sizes it

    const vec2 wanted = mode_ == Mode::Narrow && narrow->size ? *narrow->size : authoredSize_;
    const vec2 room = glm::max(parent - 2 * margin, vec2{0, 0});
    rt->sizeDelta = glm::min(wanted, room);
    if (!keepInside) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Edges of the widget from the parent's lower-left corner, in canvas units.
        const float start = rt->anchorMin[axis] * parent[axis] + rt->anchoredPosition[axis] -
                            rt->pivot[axis] * rt->sizeDelta[axis];
        const float end = start + rt->sizeDelta[axis];
        if (start < margin) shift_[axis] = margin - start;
        else if (end > parent[axis] - margin) shift_[axis] = -std::max(0.0f, end - (parent[axis] - margin));
    }
    rt->anchoredPosition += shift_;
}

void AdaptiveRect::ApplyAll(SceneObject& root) {
    if (!root.ActiveInHierarchy() || root.IsDestroyRequested()) return;
    for (auto* a : root.GetComponents<AdaptiveRect>())
        if (a->IsEnabled()) a->Apply();
    for (const auto& child : root.Children()) ApplyAll(*child);
}

}  // namespace engine
