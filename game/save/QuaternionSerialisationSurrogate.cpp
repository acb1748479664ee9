/*
 * Turns a rotation into four named float members and back, leaving the form of each float to
 * TreeValues.
 */
#include "game/save/QuaternionSerialisationSurrogate.h"

#include "game/save/TreeValues.h"

namespace oatvale {

// info may come in as null, as it does from WriteDraggable: the first operator[] turns it into an
// object.
void QuaternionSerialisationSurrogate::GetObjectData(const glm::quat& obj, nlohmann::ordered_json& info,
                                                     const SerialisationContext& context) const {
    info["x"] = TreeValues::WriteFloat(obj.x, context);
    info["y"] = TreeValues::WriteFloat(obj.y, context);
    info["z"] = TreeValues::WriteFloat(obj.z, context);
    info["w"] = TreeValues::WriteFloat(obj.w, context);
}

glm::quat QuaternionSerialisationSurrogate::SetObjectData(const glm::quat& /*obj*/, const nlohmann::ordered_json& info,
                                                          const SerialisationContext& context) const {
    TreeValues::ExpectMembers(info, context, {"x", "y", "z", "w"});
    // Set by name: glm's constructor takes w first, an easy way to swap the roles.
    glm::quat q;
    // Each component is read with a context of its own, so that an error can name the member
    // concerned.
    q.x = TreeValues::ReadFloat(info.at("x"), context.At("x"));
    q.y = TreeValues::ReadFloat(info.at("y"), context.At("y"));
    q.z = TreeValues::ReadFloat(info.at("z"), context.At("z"));
    q.w = TreeValues::ReadFloat(info.at("w"), context.At("w"));
    return q;
}

}  // namespace oatvale
