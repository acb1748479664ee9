#include "game/production/ProducibleTouch.h"

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/LayerMask.h"
#include "game/camera/TouchHelper.h"
#include "game/catalogue/Layers.h"
#include "game/grid/DragAndDropComponent.h"

namespace oatvale {
namespace {

// An answer for one frame and position. The camera tells one scene from the next, whose frame
// numbers may repeat.
struct FrameKey {
    engine::Ref<engine::Camera> camera;
    int64_t frame = -1;
    engine::vec2 position{0, 0};

    bool Matches(engine::Camera* c, engine::vec2 p) const {
        return camera.Get() == c && frame == engine::Time::FrameCount() && position == p;
    }
    static FrameKey Now(engine::Camera* c, engine::vec2 p) { return FrameKey{c, engine::Time::FrameCount(), p}; }
};

}  // namespace

bool ProducibleTouch::IsPointerOverUIObject() {
    static FrameKey key;
    static bool over = false;
    engine::Camera* camera = engine::Camera::Main();
    const engine::vec2 pointer = engine::Input::PointerPosition();
    if (!camera) return TouchHelper::IsPointerOverUIObject();
    if (key.Matches(camera, pointer)) return over;
    key = FrameKey::Now(camera, pointer);
    over = TouchBeganOverInterface(camera->GetObject()->GetScene()) || TouchHelper::IsPointerOverUIObject();
    return over;
}

bool ProducibleTouch::TouchBeganOverInterface(const engine::Scene& scene) {
    if (engine::Input::TouchCount() == 0) return false;
    // In the frame it goes down, what lies under it now is the answer: the event system may not
    // have seen this press yet and still holds the last one's.
    if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) return TouchHelper::IsPointerOverUIObject();
    const engine::SceneObject* root = engine::Canvas::FindRoot(scene);
    const auto* events = root ? root->GetComponent<engine::EventSystem>() : nullptr;
    return events && events->PressBeganOverInterface();
}

engine::SceneObject* ProducibleTouch::HitObject(const engine::Touch& touch) {
    static FrameKey key;
    static bool hit = false;
    static engine::Ref<engine::SceneObject> object;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    if (key.Matches(camera, touch.position)) return hit ? object.Get() : nullptr;
    key = FrameKey::Now(camera, touch.position);
    const engine::Ray ray = camera->ScreenPointToRay(touch.position);
    engine::RaycastHit result;
    hit = engine::Physics::Raycast(ray, result);
    object = hit ? result.object : nullptr;
    // An animal's tap volume, wider than the animal and unseen, that stands out over another
    // building behind it does not take that building's taps: the building behind it gets them.
    // What is drawn over the rest (a ready bubble) keeps the taps on it.
    if (engine::SceneObject* owner = hit && result.object->Layer() == engine::LayerMask::NameToLayer(Layers::Animal)
                                         ? OwningBuilding(result.object)
                                         : nullptr;
        owner && owner != result.object) {
        engine::RaycastHit building;
        if (engine::Physics::Raycast(ray, building, engine::Physics::kInfinity,
                                     engine::LayerMask::GetMask({Layers::Draggable})) &&
            building.object != owner && OwningBuilding(building.object) != owner)
            object = building.object;
    }
    return object.Get();
}

engine::SceneObject* ProducibleTouch::OwningBuilding(engine::SceneObject* object) {
    for (engine::SceneObject* o = object; o; o = o->Parent())
        if (o->GetComponent<DragAndDropComponent>()) return o;
    return nullptr;
}

engine::SceneObject* ProducibleTouch::TappedObject(TouchHelper& touchHelper) {
    if (engine::Input::TouchCount() != 1 || IsPointerOverUIObject()) return nullptr;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // Frames with several touches or over a widget have returned above, so the detector is not fed
    // on them.
    if (!touchHelper.IsTap(touch)) return nullptr;
    return HitObject(touch);
}

}  // namespace oatvale
