#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool TakesPart(const SceneObject& child) {
    if (!child.ActiveSelf() || child.IsDestroyRequested() || !child.GetComponent<RectTransform>()) return false;
    const auto* le = child.GetComponent<LayoutElement>();
    return !(le && le->ignoreLayout);
}

}  // namespace

float LayoutGroup::PreferredSizeOf(const SceneObject& o, int axis) {
    if (const auto* le = o.GetComponent<LayoutElement>()) {
        const float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        const float m = axis == 0 ? le->minWidth : le->minHeight;
        if (p >= 0) return std::max(p, m);
    }
    if (const auto* g = o.GetComponent<LayoutGroup>(); g && g->IsEnabled()) {
        if (g->fitContent && g->Axis() == axis) return g->PreferredSizeOnAxis(axis);
    }
    if (const auto* t = o.GetComponent<Text>(); t && t->IsEnabled()) {
        float v = t->PreferredSize()[axis];
        if (const auto* le = o.GetComponent<LayoutElement>()) v = std::max(v, axis == 0 ? le->minWidth : le->minHeight);
        return v;
    }
    const auto* rt = o.GetComponent<RectTransform>();
    return rt ? rt->Size()[axis] : 0;
}

float LayoutGroup::PreferredSizeOnAxis(int axis) const {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float total = 0;
    int n = 0;
    for (const auto& child : GetObject()->Children()) {
        if (!TakesPart(*child)) continue;
        const float s = PreferredSizeOf(*child, axis);
        total = axis == axis_ ? total + s : std::max(total, s);
        ++n;
    }
    if (axis == axis_ && n > 1) total += spacing * static_cast<float>(n - 1);
    return total + pad;
}

void LayoutGroup::Arrange() {
    SceneObject* self = GetObject();
    auto* rt = self->GetComponent<RectTransform>();
    if (!rt) return;
    if (fitContent) rt->SetSizeWithCurrentAnchors(axis_, PreferredSizeOnAxis(axis_));
    const vec2 size = rt->Size();

    std::vector<SceneObject*> children;
    std::vector<float> sizes;
    for (const auto& child : self->Children())
        if (TakesPart(*child)) {
            children.push_back(child.get());
            sizes.push_back(PreferredSizeOf(*child, axis_));
        }
    float content = 0;
    for (float s : sizes) content += s;
    const float gaps = children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0;
    content += gaps;

    // Along the axis: x grows to the right; y is laid out from the top down.
    const float padStart = axis_ == 0 ? padding.left : padding.top;
    const float padEnd = axis_ == 0 ? padding.right : padding.bottom;
    const float room = size[axis_] - padStart - padEnd;
    if (shrinkChildrenToFit && content > room && content > gaps) {
        const float k = std::max(0.0f, room - gaps) / (content - gaps);
        for (float& s : sizes) s *= k;
        content = room;
    }
    const float free = room - content;
    float cursor = padStart;
    if (childAlignment == LayoutAlignment::Center) cursor += std::max(0.0f, free) * 0.5f;
    if (childAlignment == LayoutAlignment::End) cursor += std::max(0.0f, free);

    const int cross = 1 - axis_;
    const float crossStart = cross == 0 ? padding.left : padding.bottom;
    const float crossExtent = size[cross] - (cross == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    for (size_t i = 0; i < children.size(); ++i) {
        auto* crt = children[i]->GetComponent<RectTransform>();
        const float along = sizes[i];
        float across = childForceExpandCross ? crossExtent : PreferredSizeOf(*children[i], cross);
        // Children are placed from the bottom-left corner of this widget.
        crt->anchorMin = crt->anchorMax = {0, 0};
        vec2 minCorner{0, 0};
        if (axis_ == 0) minCorner.x = cursor;
        else minCorner.y = size.y - cursor - along;
        const float crossFree = crossExtent - across;
        float crossPos = crossStart;
        if (!childForceExpandCross) {
            if (childAlignment == LayoutAlignment::Center) crossPos += crossFree * 0.5f;
            // End along the cross axis: right for a column, top for a row.
            if (childAlignment == LayoutAlignment::End) crossPos += crossFree;
        }
        minCorner[cross] = crossPos;
        vec2 s;
        s[axis_] = along;
        s[cross] = across;
        const vec2 local = vec2(children[i]->GetTransform().LocalScale());
        crt->sizeDelta = s;
        crt->anchoredPosition = minCorner + s * crt->pivot * local;
        cursor += along + spacing;
    }
}

void LayoutGroup::Rebuild() {
    if (!GetObject()) return;
    for (const auto& child : GetObject()->Children())
        if (child->ActiveInHierarchy()) RebuildAll(*child);
    Arrange();
}

void LayoutGroup::RebuildAll(SceneObject& root) {
    if (!root.ActiveInHierarchy() || root.IsDestroyRequested()) return;
    // The groups come from the scene's index, not from a walk of the whole interface: innermost
    // first (children before their parent, earlier siblings first), each object's in its order.
    struct Placed {
        std::vector<size_t> path;  // sibling indices from root down
        size_t component;
        LayoutGroup* group;
    };
    std::vector<Placed> groups;
    for (LayoutGroup* g : root.GetScene().ComponentsOfTypeUnordered<LayoutGroup>()) {
        const SceneObject* o = g->GetObject();
        if (!g->IsEnabled() || (o != &root && !o->IsDescendantOf(root))) continue;
        Placed placed{{}, 0, g};
        bool live = true;
        for (const SceneObject* at = o; live && at != &root; at = at->Parent()) {
            live = at->ActiveInHierarchy() && !at->IsDestroyRequested();
            placed.path.push_back(at->SiblingIndex());
        }
        if (!live) continue;
        std::reverse(placed.path.begin(), placed.path.end());
        const auto& components = o->Components();
        while (components[placed.component].get() != g) ++placed.component;
        groups.push_back(std::move(placed));
    }
    std::sort(groups.begin(), groups.end(), [](const Placed& a, const Placed& b) {
        const size_t common = std::min(a.path.size(), b.path.size());
        for (size_t i = 0; i < common; ++i)
            if (a.path[i] != b.path[i]) return a.path[i] < b.path[i];
        if (a.path.size() != b.path.size()) return a.path.size() > b.path.size();  // the deeper first
        return a.component < b.component;
    });
    for (const Placed& p : groups) p.group->Arrange();
}

}  // namespace engine
