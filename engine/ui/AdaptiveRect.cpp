/*
 * Fits a widget to its parent's size in canvas units: each pass undoes its last move back inside,
 * picks a mode from the parent's size, swaps placements only when the mode changes, then caps the
 * size and moves the widget inside again. The wide placement is saved as the widget leaves it, for
 * the return to wide and for clones. The layout pass applies shallower widgets first, since each
 * reads the size its parent has just been given.
 */
#include "engine/ui/AdaptiveRect.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AdaptiveRect::Apply() {
    SceneObject* self = GetObject();
    auto* rt = self ? self->GetComponent<RectTransform>() : nullptr;
    if (!rt || !self->Parent()) return;
    const float scale = rt->ScaleFactor();
    const Rect parentRect = rt->ParentScreenRect();
    // Screen pixels become canvas units, as the breakpoints and margin are: 600 pixels at scale 2
    // are 300.
    const vec2 parent{parentRect.width / scale, parentRect.height / scale};

    // Also stores the far anchor, which Placement has no field for, so it may run only while the
    // wide placement is in force.
    const auto current = [&] {
        wideAnchorMax_ = rt->anchorMax;
        return Placement{rt->anchorMin, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
    };
    const auto place = [&](const Placement& p, vec2 anchorMax) {
        rt->anchorMin = p.anchor;
        rt->anchorMax = anchorMax;
        rt->pivot = p.pivot;
        rt->anchoredPosition = p.position;
        // Only a stretched widget gets its size here; the cap further down sets it for a single
        // anchor point.
        if (anchorMax != p.anchor && p.size) rt->sizeDelta = *p.size;
    };
    // Taken once, before any cap touches it, so a widget shrunk by a small parent can grow back.
    if (mode_ == Mode::Unset) authoredSize_ = rt->sizeDelta;
    // The last move back inside is undone first: it depends on the parent's size.
    rt->anchoredPosition -= shift_;
    // Cleared here because a stretched widget returns early, and the next pass must not subtract
    // the same move twice.
    shift_ = {0, 0};
    const bool narrowNow = narrowWith ? narrowWith->IsNarrow() || narrowWith->IsShort() : parent.x < narrowBelow;
    Mode want = narrow && narrowNow ? Mode::Narrow : Mode::Wide;
    if (want == Mode::Narrow && tight && parent.x < tightBelow) want = Mode::Tight;
    // Tested last, so it overrides narrow and tight: with shortBelow 500, an 800 x 400 parent
    // takes it and a 300 x 400 one does not.
    if (shortPlacement && parent.y < shortBelow && parent.x >= parent.y) want = Mode::Short;
    if (want != mode_) {
        if (mode_ == Mode::Unset || mode_ == Mode::Wide) wide_ = current();
        if (want == Mode::Narrow) place(*narrow, narrowAnchorMax.value_or(narrow->anchor));
        else if (want == Mode::Tight) place(*tight, tight->anchor);
        else if (want == Mode::Short) place(*shortPlacement, shortAnchorMax.value_or(shortPlacement->anchor));
        else if (mode_ != Mode::Unset) place(wide_, wideAnchorMax_);
        mode_ = want;
    }
    if (rt->anchorMin != rt->anchorMax) return;  // stretched: the parent sizes it

    const std::optional<vec2>& alternative = mode_ == Mode::Narrow  ? narrow->size
                                             : mode_ == Mode::Tight ? tight->size
                                             : mode_ == Mode::Short ? shortPlacement->size
                                                                    : std::optional<vec2>{};
    const vec2 wanted = alternative.value_or(authoredSize_);
    const vec2 room = glm::max(parent - 2 * margin, vec2{0, 0});
    // With a parent 300 wide and a margin of 12 the room is 276: a width of 320 becomes 276, one
    // of 200 stays.
    rt->sizeDelta = glm::min(wanted, room);
    if (!keepInside) return;
    for (int axis = 0; axis < 2; ++axis) {
        // Edges of the widget from the parent's lower-left corner, in canvas units.
        const float start = rt->anchorMin[axis] * parent[axis] + rt->anchoredPosition[axis] -
                            rt->pivot[axis] * rt->sizeDelta[axis];
        const float end = start + rt->sizeDelta[axis];
        // Parent 300, margin 12, anchor and pivot 0.5, position 100, size 200: the edges are 150
        // and 350, so the shift is 288 - 350 = -62.
        if (start < margin) shift_[axis] = margin - start;
        else if (end > parent[axis] - margin) shift_[axis] = -std::max(0.0f, end - (parent[axis] - margin));
    }
    rt->anchoredPosition += shift_;
}

void AdaptiveRect::CopyInto(SceneObject& copy) const {
    if (auto* rt = copy.GetComponent<RectTransform>(); rt && mode_ != Mode::Unset) {
        rt->anchoredPosition -= shift_;
        if (mode_ != Mode::Wide) {
            rt->anchorMin = wide_.anchor;
            rt->anchorMax = wideAnchorMax_;
            rt->pivot = wide_.pivot;
            rt->anchoredPosition = wide_.position;
            if (wide_.size) rt->sizeDelta = *wide_.size;
        }
        if (rt->anchorMin == rt->anchorMax) rt->sizeDelta = authoredSize_;
    }
    // Added only after the rectangle is restored, because its first Apply records the size it
    // finds as the authored one.
    auto* to = copy.AddComponent<AdaptiveRect>();
    to->margin = margin;
    to->narrowBelow = narrowBelow;
    to->narrow = narrow;
    to->narrowAnchorMax = narrowAnchorMax;
    to->tightBelow = tightBelow;
    to->tight = tight;
    to->shortBelow = shortBelow;
    to->shortPlacement = shortPlacement;
    to->shortAnchorMax = shortAnchorMax;
    to->keepInside = keepInside;
    to->narrowWith = narrowWith;
    to->Apply();
}

void AdaptiveRect::ApplyAll(SceneObject& root) {
    // Runs every frame: the few adaptive widgets come from the scene's class index rather than a
    // walk of the whole interface. A widget's placement depends only on those above it, so any
    // order that puts parents first gives the same result: shallower ones go first.
    if (!root.ActiveInHierarchy() || root.IsDestroyRequested()) return;
    std::vector<std::pair<size_t, AdaptiveRect*>> byDepth;
    for (AdaptiveRect* a : root.GetScene().ComponentsOfTypeUnordered<AdaptiveRect>()) {
        const SceneObject* o = a->GetObject();
        if (!a->IsEnabled() || !o->ActiveInHierarchy()) continue;
        size_t depth = 0;
        bool under = false;
        // Climbs to the root counting levels; a widget outside the root, or with an object on the
        // way that is about to be destroyed, is left out.
        for (const SceneObject* at = o; at; at = at->Parent(), ++depth) {
            if (at->IsDestroyRequested()) break;
            if (at == &root) {
                under = true;
                break;
            }
        }
        if (under) byDepth.emplace_back(depth, a);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, a] : byDepth) a->Apply();
}

}  // namespace engine
