#pragma once
#include "engine/Input.h"

namespace engine {
class Scene;
class SceneObject;
}

namespace oatvale {

class TouchHelper;

// The questions every bed, tree and production asks about the first touch in a frame: is it on an
// interface widget, and what does its ray hit on the farm. All of them ask the same thing about the
// same touch, so each answer is worked out once per frame and position.
class ProducibleTouch {
public:
    // The one rule for every building, animal and producible: a touch that began on an interface
    // widget is the interface's to its end, even once the widget is gone (a close button that shut
    // its panel in the tap's last frame); else TouchHelper::IsPointerOverUIObject. Worked out once
    // per frame and pointer position.
    static bool IsPointerOverUIObject();
    // The scene's event system saw the current touch go down over an interface widget.
    static bool TouchBeganOverInterface(const engine::Scene& scene);
    // The nearest hit of the main camera's ray through the touch, against all layers; none when
    // it hits nothing or there is no main camera. An animal's volume over another building
    // further along the ray gives way to that building.
    static engine::SceneObject* HitObject(const engine::Touch& touch);
    // The building (the object with a drag-and-drop component) the object is or belongs to.
    static engine::SceneObject* OwningBuilding(engine::SceneObject* object);
    // What a building's own tap hit: exactly one touch, not on an interface widget, ending as a
    // tap of the building's detector (which sees every such frame). None otherwise.
    static engine::SceneObject* TappedObject(TouchHelper& touchHelper);
};

}  // namespace oatvale
