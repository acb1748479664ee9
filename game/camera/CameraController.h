#pragma once
#include <deque>
#include <optional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/FarmBehaviour.h"

namespace engine {
class PhysicsBody;
}

namespace oatvale {

// Sits on the camera rig (the object carrying the main camera and a physics body). One finger
// pans, keeping the ground point under it under it, and the view glides on at the finger's last
// speed under the body's linear drag after it lifts; two fingers pinch-zoom the orthographic size
// by the ratio of their distances, within strict limits, about their midpoint. While the rig moves, and whenever the
// view takes a new shape (at start, on a new screen size or zoom), it is pushed back so the
// terrain under the view's corners stays inside a fixed rectangle.
class CameraController : public FarmBehaviour {
public:
    // Scene settings.
    int bottomLeftMinX = -10, bottomLeftMinZ = -10;
    int topRightMaxX = 40, topRightMaxZ = 40;
    int maxSize = 13, minSize = 4;  // the size stays strictly between these
    float drag = 3;                 // the body's linear drag
    float smoothing = 1;            // fraction of each pan step applied (clamped to 0..1)

    bool CanMoveOrZoomCamera() const { return canMoveOrZoomCamera; }
    void SetCanMoveOrZoomCamera(bool value) { canMoveOrZoomCamera = value; }

    // Where new buildings are spawned: the terrain under the middle of the screen, or the world
    // origin when no object named "Terrain" is there.
    engine::vec3 GetPointOnTerrainInCameraCenter() const;

    // Glides the view until the ground point is in the middle of the screen (as far as the view's
    // limits let it), as a flick of the farm would.
    void GlideTo(const engine::vec3& point);

    bool IsMoving() const { return isMoving; }
    bool IsZooming() const { return isZooming; }
    const engine::vec3& Force() const { return force; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void HandleZoom();
    // The point on the horizontal plane at groundHeight under a screen point.
    std::optional<engine::vec3> GroundUnder(const engine::vec2& screen) const;
    float TerrainHeightUnder(const engine::vec2& screen) const;
    // How far the rig moves so the ground under one screen point comes under another.
    engine::vec3 GroundStep(const engine::vec2& from, const engine::vec2& to) const;
    void RememberStep(const engine::vec3& step, float dt);
    engine::vec3 GlideVelocity() const;
    void KeepViewInsideBounds();
    bool ViewShapeChanged() const;

    double prevDistance = 0;
    bool isZooming = false;
    engine::vec2 endPos{0, 0};
    bool isMoving = false;
    engine::vec2 prevPos{0, 0};
    engine::Ref<engine::PhysicsBody> rb;
    engine::vec3 force{0, 0, 0};
    bool canMoveOrZoomCamera = true;
    int panFinger = 0;
    float groundHeight = 0;
    engine::vec2 prevMid{0, 0};
    // The pan's steps over about the last tenth of a second: the glide's velocity.
    struct Step {
        engine::vec3 step;
        float dt;
    };
    static constexpr float kGlideWindow = 0.1f;
    std::deque<Step> recentSteps;
    // The screen and orthographic size the limits were last applied for.
    int boundsWidth = 0, boundsHeight = 0;
    float boundsSize = 0;
};

}  // namespace oatvale
