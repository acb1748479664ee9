#pragma once
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "game/save/SerialisationContext.h"

namespace oatvale {

// Stores a quaternion as the float members "x", "y", "z", "w".
class QuaternionSerialisationSurrogate {
public:
    void GetObjectData(const glm::quat& obj, nlohmann::ordered_json& info, const SerialisationContext& context) const;
    // Builds a new quaternion from info; obj is left as it is.
    glm::quat SetObjectData(const glm::quat& obj, const nlohmann::ordered_json& info,
                            const SerialisationContext& context) const;
};

}  // namespace oatvale
