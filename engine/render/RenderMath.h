#pragma once
#include <glm/mat4x4.hpp>

#include "engine/Bounds.h"

namespace engine {

class Camera;

// Small geometry helpers shared by the renderers and the picture makers.
class RenderMath {
public:
    // The axis-aligned box around a local box carried through a matrix.
    static Bounds TransformBounds(const Bounds& local, const glm::mat4& matrix);
    // Orthographic projection of a view box: half sizes, depth near..far to -1..1 like Camera's.
    static glm::mat4 Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
    // A view matrix for a camera at `position` with `rotation` looking along its local +z.
    static glm::mat4 ViewFromPose(const vec3& position, const quat& rotation);
};

}  // namespace engine
