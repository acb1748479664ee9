#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

quat FromEuler(const vec3& degrees) {
    const vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, axis::Up) * glm::angleAxis(r.x, axis::Right) * glm::angleAxis(r.z, axis::Forward);
}

vec3 ToEuler(const quat& q) {
    // Inverse of FromEuler (y * x * z); answers in 0..360, so an angle set as -90 reads back as 270.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Close to 90 degrees up or down, y and z turn about the same axis, so z is fixed at 0 and
        // y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
