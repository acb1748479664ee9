/*
 * Follows one finger at a time from press to release. A press climbs from the first object hit to
 * the nearest ones that handle presses and drags, which may differ; both are kept until the
 * release, so later events reach them wherever the finger goes. A click needs a second hit test,
 * at the release, that leads to the same object. LateUpdate then fits the adaptive widgets and
 * arranges the layout groups.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/Input.h"
#include "engine/InterfaceHitTest.h"
#include "engine/LayerMask.h"
#include "engine/SceneObject.h"
#include "engine/ui/AdaptiveRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// Climbs from the hit object, itself included, to the nearest one with an active handler the
// predicate accepts; null when there is none or nothing was hit.
template <class Pred>
SceneObject* FindHandler(SceneObject* hit, Pred pred) {
    for (SceneObject* o = hit; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled() && pred(*h)) return o;
    return nullptr;
}

}  // namespace

SceneObject* EventSystem::FindPressHandler(SceneObject* hit) {
    return FindHandler(hit, [](const PointerHandler& h) { return h.HandlesPress(); });
}

SceneObject* EventSystem::FindDragHandler(SceneObject* hit) {
    return FindHandler(hit, [](const PointerHandler& h) { return h.HandlesDrag(); });
}

// Calls fn on the target's own active handlers of this kind, without climbing to its parents; a
// null target is ignored.
template <class Fn>
void EventSystem::Send(SceneObject* target, bool drag, Fn&& fn) {
    if (!target) return;
    for (const auto& c : target->Components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get());
            h && c->IsActiveAndEnabled() && (drag ? h->HandlesDrag() : h->HandlesPress()))
            fn(*h);
}

void EventSystem::Update() { Process(Input::Touches()); }

void EventSystem::LateUpdate() {
    if (SceneObject* root = Canvas::FindRoot(GetObject()->GetScene())) {
        // Adaptive sizes come first, as the groups arrange their children within them.
        AdaptiveRect::ApplyAll(*root);
        LayoutGroup::RebuildAll(*root);
    }
}

void EventSystem::Process(const std::vector<Touch>& touches) {
    const Touch* touch = nullptr;
    // When idle, only a touch that begins is taken up; while tracking, only the same finger
    // counts. A second finger held down past the release is therefore not picked up.
    for (const Touch& t : touches)
        if (!tracking_ ? t.phase == TouchPhase::Began : t.fingerId == fingerId_) {
            touch = &t;
            break;
        }
    if (tracking_ && !touch) {
        // The finger vanished without an end: treat it as cancelled.
        PointerEventData e{fingerId_, lastPosition_, pressPosition_, {0, 0}};
        Release(e, false);
        return;
    }
    if (!touch) return;

    PointerEventData e{touch->fingerId, touch->position, pressPosition_, touch->position - lastPosition_};
    switch (touch->phase) {
        case TouchPhase::Began: {
            tracking_ = true;
            fingerId_ = touch->fingerId;
            pressPosition_ = lastPosition_ = touch->position;
            // The event was built from the previous touch's positions, so its press position and
            // delta are set anew.
            e.pressPosition = touch->position;
            e.delta = {0, 0};
            dragging_ = false;
            eligibleForClick_ = true;
            const auto hits = InterfaceHitTest::HitAll(touch->position);
            SceneObject* top = hits.empty() ? nullptr : hits.front();
            pressOverInterface_ = std::any_of(hits.begin(), hits.end(), [](const SceneObject* o) {
                return o && o->Layer() == LayerMask::kInterface;
            });
            pressObject_ = FindPressHandler(top);
            dragObject_ = FindDragHandler(top);
            Send(pressObject_.Get(), false, [&](PointerHandler& h) { h.OnPointerDown(e); });
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            const Canvas* canvas = GetObject()->GetComponentInParent<Canvas>();
            const float scale = canvas ? canvas->ScaleFactor() : 1;
            // The threshold grows with the canvas: 10 becomes 20 pixels at scale 2.
            if (!dragging_ && dragObject_ && glm::length(touch->position - pressPosition_) >= dragThreshold * scale) {
                dragging_ = true;
                // The click is lost for the rest of this touch, even if the finger returns to
                // where it began.
                eligibleForClick_ = false;
                PointerEventData begin = e;
                // The first delta covers the whole way from the press, so the movement made below
                // the threshold is not lost: steps of 4, 4 and 4 pixels begin the drag with 12.
                begin.delta = touch->position - pressPosition_;
                Send(dragObject_.Get(), true, [&](PointerHandler& h) { h.OnBeginDrag(begin); });
                Send(dragObject_.Get(), true, [&](PointerHandler& h) { h.OnDrag(begin); });
            } else if (dragging_ && e.delta != vec2(0, 0)) {
                Send(dragObject_.Get(), true, [&](PointerHandler& h) { h.OnDrag(e); });
            }
            lastPosition_ = touch->position;
            break;
        }
        case TouchPhase::Ended:
            Release(e, true);
            break;
        case TouchPhase::Canceled:
            Release(e, false);
            break;
    }
}

void EventSystem::Release(const PointerEventData& e, bool allowClick) {
    SceneObject* pressed = pressObject_.Get();
    Send(pressed, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (allowClick && eligibleForClick_ && pressed) {
        const auto hits = InterfaceHitTest::HitAll(e.position);
        SceneObject* top = hits.empty() ? nullptr : hits.front();
        // Found by the same climb as at the press, so a release over another child of the pressed
        // widget still clicks.
        if (FindPressHandler(top) == pressed)
            Send(pressed, false, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    // No OnDrag is sent for the ending touch; its last movement is in this event's delta.
    if (dragging_) Send(dragObject_.Get(), true, [&](PointerHandler& h) { h.OnEndDrag(e); });
    // The state is cleared last, so the handlers called above can still ask for the pressed object
    // and whether a drag is on.
    tracking_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    pressObject_.Reset();
    dragObject_.Reset();
}

}  // namespace engine
