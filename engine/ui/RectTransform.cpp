/*
 * Turns anchors, pivot, offset and size into screen rectangles by walking up the parents and
 * computing back down. RectAndScale does that walk, and ScreenRect and Size read its result;
 * nothing is cached, so a changed field shows in the next call. The setters go the other way,
 * solving the same formula for anchoredPosition or sizeDelta. A widget whose object carries a
 * Canvas takes the whole screen as its rectangle and ends the walk.
 */
#include "engine/ui/RectTransform.h"

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

#include <type_traits>
#include <typeinfo>

namespace engine {
namespace {
// GetComponent for the two final classes met on every step up: an exact type test instead of a
// dynamic_cast of every component of every widget on the way.
template <class T>
const T* Own(const SceneObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& c : object.Components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(T) && !component.IsDestroyRequested()) return static_cast<const T*>(&component);
    }
    return nullptr;
}
const Canvas* CanvasAbove(const SceneObject* object) {
    for (; object; object = object->Parent())
        if (const Canvas* canvas = Own<Canvas>(*object)) return canvas;
    return nullptr;
}
}  // namespace

Rect RectTransform::ComputeRect(const Rect& p, float scale) const {
    const vec2 a0{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const vec2 a1{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    const vec2 local = GetObject() ? vec2(GetObject()->GetTransform().LocalScale()) : vec2(1, 1);
    // With a 200 wide parent at x 0, anchors 0 and 1, pivot 0.5, sizeDelta -20, scale 2 and local
    // scale 1, the width is 200 - 40 = 160 and x is 100 - 80 = 20.
    const vec2 size = ((a1 - a0) + sizeDelta * scale) * local;
    const vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition * scale;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

float RectTransform::ScaleFactor() const {
    if (!GetObject()) return 1;
    const Canvas* canvas = CanvasAbove(GetObject());
    return canvas ? canvas->ScaleFactor() : 1;
}

Rect RectTransform::ParentScreenRect() const {
    const SceneObject* parent = GetObject() ? GetObject()->Parent() : nullptr;
    // A widget with its own Canvas ignores its parent's rectangle, as the walk in RectAndScale
    // does.
    if (parent && !Own<Canvas>(*GetObject()))
        if (const auto* rt = Own<RectTransform>(*parent)) return rt->ScreenRect();
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect RectTransform::RectAndScale(float& scale) const {
    // The widgets from this one up to the first placed on the whole screen, computed back down;
    // asking each parent for its own rectangle and scale would walk the chain once per level.
    constexpr int kDepth = 32;
    const RectTransform* chain[kDepth];
    int n = 0;
    Rect rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Canvas* canvas = nullptr;
    for (const RectTransform* rt = this; rt->GetObject();) {
        const SceneObject* object = rt->GetObject();
        if ((canvas = Own<Canvas>(*object))) break;
        chain[n++] = rt;
        const SceneObject* parent = object->Parent();
        const RectTransform* up = parent ? Own<RectTransform>(*parent) : nullptr;
        // n has already been raised, so this stops before chain[32] could be written; the 33rd
        // widget then supplies its rectangle through a walk of its own, and the canvas is still
        // sought from the parent up.
        if (!up || n == kDepth) {
            if (up) rect = up->ScreenRect();  // deeper than the chain holds
            canvas = CanvasAbove(parent);
            break;
        }
        rt = up;
    }
    scale = canvas ? canvas->ScaleFactor() : 1;
    if (!GetObject()) return ComputeRect(rect, scale);
    // The topmost widget was stored last, so going backwards hands each one its parent's finished
    // rectangle.
    for (int i = n - 1; i >= 0; --i) rect = chain[i]->ComputeRect(rect, scale);
    return rect;
}

Rect RectTransform::ScreenRect() const {
    float scale = 1;
    return RectAndScale(scale);
}

vec2 RectTransform::Size() const {
    float s = 1;
    const Rect r = RectAndScale(s);
    return {r.width / s, r.height / s};
}

std::optional<vec2> RectTransform::ScreenCenter() const { return ScreenRect().Center(); }

void RectTransform::SetScreenPosition(vec2 screenPoint) {
    const Rect p = ParentScreenRect();
    const float s = ScaleFactor();
    const vec2 a0{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    const vec2 a1{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    // Where the pivot lands with anchoredPosition at zero; the remaining distance is in pixels,
    // hence the division by the scale.
    const vec2 pivotAtZero = a0 + (a1 - a0) * pivot;
    anchoredPosition = (screenPoint - pivotAtZero) / s;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect p = ParentScreenRect();
    const float s = ScaleFactor();
    const float parentExtent = axis == 0 ? p.width : p.height;
    // Takes off what the anchors already span: in a 400 pixel parent at scale 2 with anchors 0 to
    // 1, size 150 needs 150 - 200 = -50.
    sizeDelta[axis] = size - parentExtent / s * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(vec2 anchor, vec2 pivotPoint, vec2 position, vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace engine
