/*
 * Produces both the pointer hit list and the 2D draw list from one shared traversal, so what is
 * hit matches what is seen. Canvases picks and sorts the active canvas roots, and Walk descends
 * each tree, resolving rectangle, tint and clip on the way and handing every enabled graphic to a
 * callback as a Visit. HitAll collects objects from those visits and reverses them; Fill draws
 * them and holds floating ones back until the end. Install registers both as providers.
 */
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/InterfaceHitTest.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/InterfaceDrawSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// One graphic with everything inherited from its ancestors already resolved; clip is empty when
// nothing limits it.
struct Visit {
    bool floating = false;
    SceneObject* object;
    const Graphic* graphic;
    Rect rect;
    float scale;
    Color tint;
    std::optional<Rect> clip;
};

template <class Fn>
void Walk(SceneObject& o, const Rect& parentRect, float scale, Color tint, std::optional<Rect> clip, Fn& fn,
          bool floating = false) {
    // Returning here skips the whole subtree, not just this object.
    if (!o.ActiveSelf() || o.IsDestroyRequested()) return;
    const bool isRoot = o.GetComponent<Canvas>() != nullptr;
    const auto* rt = o.GetComponent<RectTransform>();
    const Rect rect = isRoot || !rt ? parentRect : rt->ComputeRect(parentRect, scale);
    const Selectable* selectable = o.GetComponent<Selectable>();
    // This tint is passed down to the children, whereas GraphicTint below affects the target
    // graphic alone.
    if (selectable && selectable->IsEnabled()) tint = Graphic::Multiply(tint, selectable->SubtreeTint());
    for (const auto& c : o.Components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !g->IsEnabled() || g->IsDestroyRequested()) continue;
        Color t = tint;
        if (selectable && selectable->IsEnabled() && static_cast<const Graphic*>(selectable->TargetGraphic()) == g)
            t = Graphic::Multiply(t, selectable->GraphicTint());
        // Once set, this holds for the object's later graphics and its whole subtree, which
        // thereby escape any clip.
        floating = floating || g->floating;
        fn(Visit{floating, &o, g, rect, scale, t, floating ? std::nullopt : clip});
    }
    // Done after the object's own graphics, so a mask's background is not cut by its own
    // rectangle. Nested masks intersect.
    if (o.GetComponent<RectMask>() || o.GetComponent<ScrollRect>()) clip = clip ? DrawList2D::Intersect(*clip, rect) : rect;
    for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), rect, scale, tint, clip, fn, floating);
}

std::vector<SceneObject*> Canvases(const Scene& scene) {
    std::vector<SceneObject*> out;
    for (const auto& root : scene.Roots())
        if (root->ActiveSelf() && !root->IsDestroyRequested() && root->GetComponent<Canvas>()) out.push_back(root.get());
    // A stable sort keeps canvases of equal order in scene root order.
    std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    return out;
}

template <class Fn>
void WalkAll(const Scene& scene, Fn& fn) {
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    for (SceneObject* root : Canvases(scene))
        Walk(*root, screen, root->GetComponent<Canvas>()->ScaleFactor(), Color{1, 1, 1, 1}, std::nullopt, fn);
}

}  // namespace

std::vector<SceneObject*> WidgetLayer::HitAll(const Scene& scene, vec2 p) {
    std::vector<SceneObject*> hits;
    auto fn = [&](const Visit& v) {
        if (v.floating || !v.graphic->raycastTarget || !v.rect.Contains(p)) return;
        if (v.clip && !v.clip->Contains(p)) return;
        // An object's graphics are visited in a row, so comparing with the last hit is enough to
        // list it once.
        if (hits.empty() || hits.back() != v.object) hits.push_back(v.object);
    };
    WalkAll(scene, fn);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void WidgetLayer::Fill(const Scene& scene, DrawList2D& out) {
    std::optional<Rect> currentClip;
    bool clipPushed = false;
    std::vector<Visit> floating;
    auto fn = [&](const Visit& v) {
        if (v.floating) {
            floating.push_back(v);
            return;
        }
        // Each visit's clip already combines all enclosing masks, so at most one is pushed at a
        // time, and it is swapped only when it changes.
        if (v.clip != currentClip) {
            if (clipPushed) out.PopClip();
            clipPushed = false;
            if (v.clip) {
                out.PushClip(*v.clip);
                clipPushed = true;
            }
            currentClip = v.clip;
        }
        if (v.rect.width <= 0 || v.rect.height <= 0) return;
        v.graphic->Draw(out, v.rect, v.scale, v.tint);
    };
    WalkAll(scene, fn);
    if (clipPushed) out.PopClip();
    // Drawn after the last clip is popped, so floating graphics lie on top of every canvas.
    for (const Visit& v : floating)
        if (v.rect.width > 0 && v.rect.height > 0) v.graphic->Draw(out, v.rect, v.scale, v.tint);
}

void WidgetLayer::Install() {
    InterfaceHitTest::SetProvider(
        [](vec2 point) {
            if (!Engine::HasCurrent()) return std::vector<SceneObject*>{};
            return HitAll(Engine::Current().GetScene(), point);
        },
        true);
    InterfaceDrawSource::SetProvider([](Scene& scene, DrawList2D& out) { Fill(scene, out); });
}

}  // namespace engine
