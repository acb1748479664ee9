#include "game/camera/CameraController.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/LayerMask.h"
#include "engine/Physics.h"
#include "engine/PhysicsBody.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/camera/TouchHelper.h"
#include "game/catalogue/Layers.h"

namespace oatvale {

using engine::vec2;
using engine::vec3;

void CameraController::Awake() {
    canMoveOrZoomCamera = true;
    engine::PhysicsBody* body = GetObject()->GetComponent<engine::PhysicsBody>();
    if (!body) throw std::runtime_error(GetObject()->Name() + " needs a PhysicsBody for the camera to glide");
    rb = body;
    body->drag = drag;
}

void CameraController::Start() {
    // A tall screen can start with the view beyond the limits; settle it now, or the first touch
    // would move the farm under the finger.
    KeepViewInsideBounds();
}

void CameraController::Update() {
    if (!canMoveOrZoomCamera || engine::Input::TouchCount() == 0 || TouchHelper::IsPointerOverUIObject()) return;

    const engine::Touch& first = engine::Input::GetTouch(0);
    switch (first.phase) {
        case engine::TouchPhase::Began:
            isMoving = true;
            prevPos = endPos = first.position;
            panFinger = first.fingerId;
            groundHeight = TerrainHeightUnder(first.position);
            recentSteps.clear();
            // A finger put down catches the gliding farm; the ground under it stays there.
            if (engine::PhysicsBody* body = rb.Get()) body->velocity = vec3(0);
            break;
        case engine::TouchPhase::Moved:
            endPos = first.position;
            break;
        case engine::TouchPhase::Ended:
            isMoving = false;
            endPos = prevPos = vec2(0, 0);
            if (engine::PhysicsBody* body = rb.Get()) body->AddVelocityChange(GlideVelocity());
            recentSteps.clear();
            break;
        default:
            break;
    }
    // The finger left holding the pan may be another one than began it (the first of two lifted).
    if (isMoving && first.fingerId != panFinger) {
        panFinger = first.fingerId;
        prevPos = endPos = first.position;
    }

    const float dt = engine::Time::DeltaTime();
    if (engine::Input::TouchCount() == 2) {
        HandleZoom();
        // The pinch moves the view about the fingers' midpoint; the first finger alone would
        // drag the farm away from it.
        if (isMoving) prevPos = endPos = first.position;
        return;
    }

    if (isMoving && glm::length2(endPos) >= 1e-10f) {
        force = GroundStep(prevPos, endPos);
        force.y = 0;
        const vec3 applied = force * engine::Clamp01(smoothing);
        GetTransform().SetPosition(GetTransform().Position() + applied);
        RememberStep(applied, dt);
        prevPos = endPos;
    }
}

std::optional<vec3> CameraController::GroundUnder(const vec2& screen) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    return ray.GetPoint((groundHeight - ray.origin.y) / ray.direction.y);
}

float CameraController::TerrainHeightUnder(const vec2& screen) const {
    const engine::Camera* camera = engine::Camera::Main();
    engine::RaycastHit hit;
    if (camera && engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity,
                                           engine::LayerMask::GetMask({Layers::MainTerrain})))
        return hit.point.y;
    return 0;
}

vec3 CameraController::GroundStep(const vec2& anchorBefore, const vec2& screenNow) const {
    // The rig moves by the difference, so the ground point under the old screen point ends up
    // under the new one; an orthographic view makes this exact in one step.
    const auto before = GroundUnder(anchorBefore);
    const auto now = GroundUnder(screenNow);
    if (!before || !now) return vec3(0);
    return *before - *now;
}

void CameraController::RememberStep(const vec3& step, float dt) {
    recentSteps.push_back({step, dt});
    float total = 0;
    for (const Step& s : recentSteps) total += s.dt;
    while (recentSteps.size() > 1 && total - recentSteps.front().dt >= kGlideWindow) {
        total -= recentSteps.front().dt;
        recentSteps.pop_front();
    }
}

vec3 CameraController::GlideVelocity() const {
    vec3 sum(0);
    float time = 0;
    for (const Step& s : recentSteps) {
        sum += s.step;
        time += s.dt;
    }
    if (time <= 0) return vec3(0);
    vec3 v = sum / time;
    v.y = 0;
    return v;
}

void CameraController::HandleZoom() {
    const engine::Touch& a = engine::Input::GetTouch(0);
    const engine::Touch& b = engine::Input::GetTouch(1);
    const vec2 mid = (a.position + b.position) * 0.5f;
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
        isZooming = true;
        prevDistance = glm::distance(a.position, b.position);
        prevMid = mid;
        groundHeight = TerrainHeightUnder(mid);
    } else if (a.phase == engine::TouchPhase::Ended || b.phase == engine::TouchPhase::Ended) {
        prevDistance = 0;
        isZooming = false;
    } else if (isZooming) {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera) return;
        const double dist = glm::distance(a.position, b.position);
        const double previous = prevDistance == 0 ? dist : prevDistance;
        prevDistance = dist;
        const auto groundBefore = GroundUnder(prevMid);
        if (previous > 0 && dist > 0) {
            // Spreading the fingers by a ratio shows the ground that much larger.
            const float candidate = camera->orthographicSize / static_cast<float>(dist / previous);
            if (static_cast<float>(minSize) < candidate && candidate < static_cast<float>(maxSize))
                camera->orthographicSize = candidate;
        }
        const auto groundNow = GroundUnder(mid);
        if (groundBefore && groundNow) {
            vec3 shift = *groundBefore - *groundNow;
            shift.y = 0;
            GetTransform().SetPosition(GetTransform().Position() + shift);
        }
        prevMid = mid;
    }
}

void CameraController::GlideTo(const engine::vec3& point) {
    vec3 step = point - GetPointOnTerrainInCameraCenter();
    step.y = 0;
    engine::PhysicsBody* body = rb.Get();
    const float keep = 1.0f - drag * engine::Time::FixedDeltaTime();
    if (!body || drag <= 0 || keep <= 0) {
        GetTransform().SetPosition(GetTransform().Position() + step);
        KeepViewInsideBounds();
        return;
    }
    // Each physics step keeps `keep` of the speed and then moves: the whole glide covers
    // v * keep / drag.
    body->velocity = step * (drag / keep);
}

void CameraController::FixedUpdate() {
    engine::PhysicsBody* body = rb.Get();
    if (isMoving || (body && glm::length2(body->velocity) > 0)) KeepViewInsideBounds();
}

void CameraController::LateUpdate() {
    // The physics step and the pan both move the rig after the physics tick's correction; correct
    // again before the frame is drawn so no frame shows terrain beyond the limits. A resized
    // window or a zoom moves the view's corners without moving the rig.
    engine::PhysicsBody* body = rb.Get();
    if (isMoving || (body && glm::length2(body->velocity) > 0) || ViewShapeChanged()) KeepViewInsideBounds();
}

bool CameraController::ViewShapeChanged() const {
    const engine::Camera* camera = engine::Camera::Main();
    return camera && (camera->PixelWidth() != boundsWidth || camera->PixelHeight() != boundsHeight ||
                      camera->orthographicSize != boundsSize);
}

namespace {
// The shift along one axis that brings the view's corners, at low and high, inside min..max. A
// view wider than the limits is centred between them; pushing it back from either side alone
// would only take it out on the other, turn by turn.
float ShiftInside(float low, float high, int min, int max) {
    const float lo = static_cast<float>(min), hi = static_cast<float>(max);
    if (high - low > hi - lo) return (lo + hi - low - high) / 2;
    if (high > hi) return -(high - hi);
    if (low < lo) return lo - low;
    return 0;
}
}  // namespace

void CameraController::KeepViewInsideBounds() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    boundsWidth = camera->PixelWidth();
    boundsHeight = camera->PixelHeight();
    boundsSize = camera->orthographicSize;
    const int terrainMask = engine::LayerMask::GetMask({Layers::MainTerrain});
    engine::RaycastHit bottomLeftHit, topRightHit;
    // Nothing to measure when a corner looks past the terrain.
    if (!engine::Physics::Raycast(camera->ViewportPointToRay({0, 0}), bottomLeftHit, engine::Physics::kInfinity, terrainMask) ||
        !engine::Physics::Raycast(camera->ViewportPointToRay({1, 1}), topRightHit, engine::Physics::kInfinity, terrainMask))
        return;
    engine::Transform& t = GetTransform();
    const engine::SceneObject* parent = GetObject()->Parent();
    const vec3 bl = parent ? parent->GetTransform().InverseTransformPoint(bottomLeftHit.point) : bottomLeftHit.point;
    const vec3 tr = parent ? parent->GetTransform().InverseTransformPoint(topRightHit.point) : topRightHit.point;

    const vec3 shift{ShiftInside(bl.x, tr.x, bottomLeftMinX, topRightMaxX), 0,
                     ShiftInside(bl.z, tr.z, bottomLeftMinZ, topRightMaxZ)};
    if (shift != vec3(0)) t.SetLocalPosition(t.LocalPosition() + shift);
}

vec3 CameraController::GetPointOnTerrainInCameraCenter() const {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return {0, 0, 0};
    const vec2 centre{std::floor(static_cast<float>(camera->PixelWidth()) / 2),
                      std::floor(static_cast<float>(camera->PixelHeight()) / 2)};
    vec3 point{0, 0, 0};
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(camera->ScreenPointToRay(centre)))
        if (hit.object && hit.object->Name() == "Terrain") point = hit.point;
    return point;
}

}  // namespace oatvale
