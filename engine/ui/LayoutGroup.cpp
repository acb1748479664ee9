#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The components a layout asks a widget about, each the first of its kind as GetComponent finds
// it. A pass asks the same widgets again and again (sizes on both axes, nested groups measuring
// their children), so they are looked up once per widget while the scene's structure (objects,
// components, activation) stays as it is.
struct LayoutParts {
    RectTransform* rect = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* group = nullptr;
    Text* text = nullptr;
};

// Which of those a class is, worked out once per class: most components are none of them, and a
// failing dynamic_cast is the dearest kind.
struct ClassKinds {
    bool rect = false, element = false, group = false, text = false;
};

ClassKinds KindsOf(const Component& c) {
    static std::unordered_map<std::type_index, ClassKinds> known;
    const auto [it, added] = known.try_emplace(std::type_index(typeid(c)));
    if (added)
        it->second = {dynamic_cast<const RectTransform*>(&c) != nullptr, dynamic_cast<const LayoutElement*>(&c) != nullptr,
                      dynamic_cast<const LayoutGroup*>(&c) != nullptr, dynamic_cast<const Text*>(&c) != nullptr};
    return it->second;
}

const LayoutParts& PartsOf(const SceneObject& o) {
    static std::unordered_map<const SceneObject*, LayoutParts> known;
    static uint64_t knownScene = 0, knownStructure = 0;
    const Scene& scene = o.GetScene();
    if (scene.Serial() != knownScene || scene.StructureVersion() != knownStructure) {
        known.clear();
        knownScene = scene.Serial();
        knownStructure = scene.StructureVersion();
    }
    const auto [it, added] = known.try_emplace(&o);
    if (!added) return it->second;
    LayoutParts& parts = it->second;
    for (const auto& c : o.Components()) {
        if (c->IsDestroyRequested()) continue;
        Component* component = c.get();
        const ClassKinds kinds = KindsOf(*component);
        if (kinds.rect && !parts.rect) parts.rect = dynamic_cast<RectTransform*>(component);
        if (kinds.element && !parts.element) parts.element = dynamic_cast<LayoutElement*>(component);
        if (kinds.group && !parts.group) parts.group = dynamic_cast<LayoutGroup*>(component);
        if (kinds.text && !parts.text) parts.text = dynamic_cast<Text*>(component);
    }
    return parts;
}

bool TakesPart(const SceneObject& child) {
    if (!child.ActiveSelf() || child.IsDestroyRequested()) return false;
    const LayoutParts& parts = PartsOf(child);
    return parts.rect && !(parts.element && parts.element->ignoreLayout);
}

}  // namespace

float LayoutGroup::PreferredSizeOf(const SceneObject& o, int axis) {
    const LayoutParts parts = PartsOf(o);
    if (const auto* le = parts.element) {
        const float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        const float m = axis == 0 ? le->minWidth : le->minHeight;
        if (p >= 0) return std::max(p, m);
    }
    if (const auto* g = parts.group; g && g->IsEnabled()) {
        if (g->fitContent && g->Axis() == axis) return g->PreferredSizeOnAxis(axis);
    }
    if (const auto* t = parts.text; t && t->IsEnabled()) {
        float v = t->PreferredSize()[axis];
        if (const auto* le = parts.element) v = std::max(v, axis == 0 ? le->minWidth : le->minHeight);
        return v;
    }
    return parts.rect ? parts.rect->Size()[axis] : 0;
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
    RectTransform* rt = PartsOf(*self).rect;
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
    // Along the axis: x grows to the right; y is laid out from the top down.
    const float padStart = axis_ == 0 ? padding.left : padding.top;
    const float padEnd = axis_ == 0 ? padding.right : padding.bottom;
    const float room = size[axis_] - padStart - padEnd;
    // Lines of children: one, unless a row wraps. A row breaks where its children could not
    // shrink to fit (a LayoutElement's least width, or else the preferred one), and the children
    // are then shared out evenly between the rows.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t lineCountNeeded = 1;
    if (wrap && axis_ == 0) {
        float used = 0;
        for (size_t i = 0, inLine = 0; i < children.size(); ++i, ++inLine) {
            const auto* le = PartsOf(*children[i]).element;
            const float least = le && le->minWidth > 0 ? le->minWidth : sizes[i];
            const float after = (inLine > 0 ? used + spacing : 0) + least;
            if (inLine > 0 && after > room) {
                ++lineCountNeeded;
                inLine = 0;
                used = least;
            } else {
                used = after;
            }
        }
    }
    const size_t perLine = std::max<size_t>(1, (children.size() + lineCountNeeded - 1) / lineCountNeeded);
    for (size_t begin = 0; begin < children.size(); begin += perLine)
        lines.emplace_back(begin, std::min(children.size(), begin + perLine));
    if (lines.empty()) lines.emplace_back(0, 0);

    const int cross = 1 - axis_;
    const float crossStart = cross == 0 ? padding.left : padding.bottom;
    const float crossAll = size[cross] - (cross == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    const float lineCount = static_cast<float>(lines.size());
    const float crossExtent = (crossAll - spacing * (lineCount - 1)) / lineCount;
    for (size_t line = 0; line < lines.size(); ++line) {
        const auto [first, end] = lines[line];
        float content = 0;
        for (size_t i = first; i < end; ++i) content += sizes[i];
        const float gaps = end - first > 1 ? spacing * static_cast<float>(end - first - 1) : 0;
        content += gaps;
        if (shrinkChildrenToFit && content > room && content > gaps) {
            const float k = std::max(0.0f, room - gaps) / (content - gaps);
            for (size_t i = first; i < end; ++i) sizes[i] *= k;
            content = room;
        }
        const float free = room - content;
        float cursor = padStart;
        if (childAlignment == LayoutAlignment::Center) cursor += std::max(0.0f, free) * 0.5f;
        if (childAlignment == LayoutAlignment::End) cursor += std::max(0.0f, free);
        // Rows run from the top down.
        const float lineStart = crossStart + (crossExtent + spacing) * (lineCount - 1 - static_cast<float>(line));

        for (size_t i = first; i < end; ++i) {
            RectTransform* crt = PartsOf(*children[i]).rect;
            const float along = sizes[i];
            float across = childForceExpandCross ? crossExtent : PreferredSizeOf(*children[i], cross);
            // Children are placed from the bottom-left corner of this widget.
            crt->anchorMin = crt->anchorMax = {0, 0};
            vec2 minCorner{0, 0};
            if (axis_ == 0) minCorner.x = cursor;
            else minCorner.y = size.y - cursor - along;
            const float crossFree = crossExtent - across;
            float crossPos = lineStart;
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
