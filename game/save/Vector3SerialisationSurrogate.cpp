/*
 * Converts a glm::vec3 to and from a record of three floats, leaving number form and type checks
 * to TreeValues.
 */
#include "game/save/Vector3SerialisationSurrogate.h"

#include "game/save/TreeValues.h"

namespace oatvale {

void Vector3SerialisationSurrogate::GetObjectData(const glm::vec3& obj, nlohmann::ordered_json& info,
                                                  const SerialisationContext& context) const {
    // ordered_json keeps insertion order, so a fresh record lists x, y, z in this order.
    info["x"] = TreeValues::WriteFloat(obj.x, context);
    info["y"] = TreeValues::WriteFloat(obj.y, context);
    info["z"] = TreeValues::WriteFloat(obj.z, context);
}

glm::vec3 Vector3SerialisationSurrogate::SetObjectData(const glm::vec3& /*obj*/, const nlohmann::ordered_json& info,
                                                       const SerialisationContext& context) const {
    // Must come before the reads: it turns a wrong shape into a SaveFormatError, and afterwards
    // the at calls find their keys.
    TreeValues::ExpectMembers(info, context, {"x", "y", "z"});
    glm::vec3 v;
    v.x = TreeValues::ReadFloat(info.at("x"), context.At("x"));
    v.y = TreeValues::ReadFloat(info.at("y"), context.At("y"));
    v.z = TreeValues::ReadFloat(info.at("z"), context.At("z"));
    return v;
}

}  // namespace oatvale
