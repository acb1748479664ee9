#pragma once
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "game/save/SerialisationContext.h"

namespace oatvale {

// Stores a 3-vector as the float members "x", "y", "z".
class Vector3SerialisationSurrogate {
public:
    void GetObjectData(const glm::vec3& obj, nlohmann::ordered_json& info, const SerialisationContext& context) const;
    // Builds a new vector from info; obj is left as it is.
    glm::vec3 SetObjectData(const glm::vec3& obj, const nlohmann::ordered_json& info,
                            const SerialisationContext& context) const;
};

}  // namespace oatvale
