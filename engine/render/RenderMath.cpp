/*
 * Matrix and box helpers without state, for a view space in which z grows away from the camera.
 */
#include "engine/render/RenderMath.h"

namespace engine {

Bounds RenderMath::TransformBounds(const Bounds& local, const glm::mat4& m) {
    // Arvo's method: the new extents are the absolute matrix applied to the old ones.
    const vec3 centre = vec3(m * vec4(local.center, 1));
    vec3 extents{0, 0, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) extents[row] += std::abs(m[col][row]) * local.extents[col];
    return {centre, extents};
}

glm::mat4 RenderMath::Orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
    glm::mat4 p(1.0f);
    p[0][0] = 1 / halfWidth;
    p[1][1] = 1 / halfHeight;
    // Near lands on -1 and far on 1: with 1 and 11 the scale is 0.2 and the offset -1.2, so z 1
    // gives -1 and z 11 gives 1.
    p[2][2] = 2 / (farClip - nearClip);
    p[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    return p;
}

glm::mat4 RenderMath::ViewFromPose(const vec3& position, const quat& rotation) {
    glm::mat4 world = glm::mat4_cast(rotation);
    world[3] = vec4(position, 1);
    return glm::inverse(world);
}

}  // namespace engine
