#include "game/production/ProducibleTapRay.h"

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/camera/TouchHelper.h"

namespace oatvale {
namespace {

struct CachedHit {
    // The camera tells one scene from the next, whose frame numbers may repeat.
    engine::Ref<engine::Camera> camera;
    int64_t frame = -1;
    engine::vec2 position{0, 0};
    bool hit = false;
    engine::Ref<engine::SceneObject> object;
};

}  // namespace

engine::SceneObject* ProducibleTapRay::HitObject(const engine::Touch& touch) {
    static CachedHit cached;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    const int64_t frame = engine::Time::FrameCount();
    if (cached.camera.Get() == camera && cached.frame == frame && cached.position == touch.position)
        return cached.hit ? cached.object.Get() : nullptr;
    cached = CachedHit{camera, frame, touch.position, false, nullptr};
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(touch.position), hit)) return nullptr;
    cached.hit = true;
    cached.object = hit.object;
    return hit.object;
}

engine::SceneObject* ProducibleTapRay::TappedObject(TouchHelper& touchHelper) {
    if (engine::Input::TouchCount() != 1 || TouchHelper::IsPointerOverUIObject()) return nullptr;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (!touchHelper.IsTap(touch)) return nullptr;
    return HitObject(touch);
}

}  // namespace oatvale
