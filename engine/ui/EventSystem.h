#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class SceneObject;

// Routes the first finger to the widgets under it: press and release to the widget it went down
// on, a click when it is released over that same widget without having dragged, and the drag
// notifications once it has moved further than the threshold. A cancelled touch releases
// without a click. After the frame's Update it lays out the interface.
class EventSystem : public Component {
public:
    float dragThreshold = 10;  // pixels at scale 1

    // The widget layer feeds one touch through here; tests can call it directly.
    void Process(const std::vector<struct Touch>& touches);
    bool IsDragging() const { return dragging_; }
    SceneObject* PressedObject() const { return pressObject_.Get(); }
    // The finger it follows went down over an interface-layer widget. Kept from that press until
    // the next one, so the frame a touch ends in still knows where it began even when the widget
    // it pressed (a close button) is gone by then.
    bool PressBeganOverInterface() const { return pressOverInterface_; }

    static SceneObject* FindPressHandler(SceneObject* hit);
    static SceneObject* FindDragHandler(SceneObject* hit);
    template <class Fn>
    static void Send(SceneObject* target, bool drag, Fn&& fn);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void Release(const PointerEventData& e, bool allowClick);

    bool tracking_ = false;
    int fingerId_ = 0;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool pressOverInterface_ = false;
    vec2 pressPosition_{0, 0};
    vec2 lastPosition_{0, 0};
    Ref<SceneObject> pressObject_;
    Ref<SceneObject> dragObject_;
};

}  // namespace engine
