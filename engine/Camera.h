#pragma once
#include <glm/mat4x4.hpp>
#include <optional>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class SceneObject;

// An orthographic camera looking along its object's forward (+z) axis. Screen points are pixels
// from the bottom-left corner; viewport points run 0..1 over the same area.
class Camera : public Component {
public:
    float orthographicSize = 10;  // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000;
    Color background{0.55f, 0.78f, 0.93f, 1};

    // The first enabled camera tagged "MainCamera".
    static Camera* Main();

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // World to camera space (x right, y up, z = depth along the view).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space; depth maps near..far to -1..1.
    glm::mat4 ProjectionMatrix() const;

    vec3 WorldToViewportPoint(const vec3& world) const;
    vec3 WorldToScreenPoint(const vec3& world) const;  // z: depth in world units
    vec3 ViewportToWorldPoint(const vec3& viewport) const;  // z: depth in world units
    vec3 ScreenToWorldPoint(const vec3& screen) const;
    Ray ViewportPointToRay(const vec2& viewport) const;
    Ray ScreenPointToRay(const vec2& screen) const;

    // The screen point the harness and taps use for an object: its widget centre, or the projection
    // of the centre of its world bounds; none when it has neither or lies behind the camera.
    static std::optional<vec2> ScreenPointOf(const SceneObject& object);

private:
    static inline Ref<Camera> main_;
};

}  // namespace engine
