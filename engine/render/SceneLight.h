#pragma once
#include <algorithm>

#include "engine/Math.h"

namespace engine {

// The farm's one light: a sun plus a sky/ground hemisphere, so tops are bright, sides readable and
// no face goes black. The GPU shaders and the baked static batches use the same numbers.
struct SceneLight {
    vec3 sunDirection = glm::normalize(vec3(-0.45f, 1.0f, -0.3f));  // towards the sun
    vec3 sunColor{0.42f, 0.40f, 0.36f};
    vec3 sky{0.70f, 0.72f, 0.78f};
    vec3 ground{0.46f, 0.44f, 0.42f};

    // What a surface colour is multiplied by on a face with unit normal n.
    vec3 Shade(const vec3& n) const {
        const float sun = std::max(glm::dot(n, sunDirection), 0.0f);
        return glm::mix(ground, sky, n.y * 0.5f + 0.5f) + sunColor * sun;
    }
};

}  // namespace engine
