/*
 * Converts points between world, viewport and screen for an orthographic view, and finds the main
 * camera. Screen conversions go through viewport space, scaling by the pixel size. Half the view
 * height is orthographicSize and half the width is that times Aspect, so the visible width follows
 * the shape of the screen.
 */
#include "engine/Camera.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"

namespace engine {

Camera* Camera::Main() {
    // The remembered camera is checked again on each call, as it may have been disabled or
    // retagged since; if it fails, the scene is searched.
    if (Camera* c = main_.Get(); c && c->IsActiveAndEnabled() && c->GetObject()->Tag() == "MainCamera") return c;
    main_.Reset();
    if (!Engine::HasCurrent()) return nullptr;
    for (Camera* c : Engine::Current().GetScene().FindComponentsOfType<Camera>())
        if (c->IsEnabled() && c->GetObject()->Tag() == "MainCamera") {
            main_ = c;
            return c;
        }
    return nullptr;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return PixelHeight() > 0 ? float(PixelWidth()) / float(PixelHeight()) : 1.0f; }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Built from rotation and position only, so the object's scale does not stretch the view.
    glm::mat4 world = glm::mat4_cast(t.Rotation());
    world[3] = vec4(t.Position(), 1);
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float h = orthographicSize, w = orthographicSize * Aspect();
    glm::mat4 p(1.0f);
    p[0][0] = 1 / w;
    p[1][1] = 1 / h;
    // The z scale is positive because the view looks along +z. With near 0.3 and far 1000, z = 0.3
    // gives (0.6 - 1000.3) / 999.7 = -1.
    p[2][2] = 2 / (farClip - nearClip);
    p[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    return p;
}

vec3 Camera::WorldToViewportPoint(const vec3& world) const {
    const vec3 v = vec3(ViewMatrix() * vec4(world, 1));
    const float h = orthographicSize, w = orthographicSize * Aspect();
    // With size 10 and aspect 2, w is 20, so v.x = 10 gives (0.5 + 1) * 0.5 = 0.75.
    return {(v.x / w + 1) * 0.5f, (v.y / h + 1) * 0.5f, v.z};
}

vec3 Camera::WorldToScreenPoint(const vec3& world) const {
    const vec3 vp = WorldToViewportPoint(world);
    return {vp.x * float(PixelWidth()), vp.y * float(PixelHeight()), vp.z};
}

vec3 Camera::ViewportToWorldPoint(const vec3& viewport) const {
    const float h = orthographicSize, w = orthographicSize * Aspect();
    const vec3 local{(viewport.x * 2 - 1) * w, (viewport.y * 2 - 1) * h, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

vec3 Camera::ScreenToWorldPoint(const vec3& screen) const {
    return ViewportToWorldPoint({screen.x / float(PixelWidth()), screen.y / float(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const vec2& viewport) const {
    // Orthographic rays are parallel: the viewport point moves the origin on the near plane, while
    // the direction stays the same.
    return {ViewportToWorldPoint({viewport.x, viewport.y, nearClip}), GetTransform().Forward()};
}

Ray Camera::ScreenPointToRay(const vec2& screen) const {
    return ViewportPointToRay({screen.x / float(PixelWidth()), screen.y / float(PixelHeight())});
}

std::optional<vec2> Camera::ScreenPointOf(const SceneObject& object) {
    // The first component that reports a screen centre wins over the projected bounds, and needs
    // no camera here.
    for (const auto& c : object.Components())
        if (auto p = c->ScreenCenter()) return p;
    const auto bounds = object.WorldBounds();
    Camera* cam = Main();
    if (!bounds || !cam) return std::nullopt;
    const vec3 s = cam->WorldToScreenPoint(bounds->center);
    if (s.z < 0) return std::nullopt;
    return vec2(s.x, s.y);
}

}  // namespace engine
