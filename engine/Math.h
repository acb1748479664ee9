#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// World axes: x right (east), y up, z forward (north). Rotations are the usual right-handed
// quaternions; Euler angles are degrees applied z, then x, then y.
namespace axis {
inline constexpr vec3 Right{1, 0, 0};
inline constexpr vec3 Up{0, 1, 0};
inline constexpr vec3 Forward{0, 0, 1};
}  // namespace axis

inline quat Identity() { return quat(1, 0, 0, 0); }
quat FromEuler(const vec3& degrees);
vec3 ToEuler(const quat& q);
float Clamp01(float v);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

}  // namespace engine
