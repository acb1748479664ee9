#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/save/SerialisationContext.h"

namespace oatvale {

// Reading and writing the scalar members of the save record tree, shared by the records and the
// surrogates. Readers throw SaveFormatError naming the member's path.
class TreeValues {
public:
    using Tree = nlohmann::ordered_json;

    static const Tree& Member(const Tree& record, const SerialisationContext& context, const char* name);
    // The record must be an object with exactly these members.
    static void ExpectMembers(const Tree& record, const SerialisationContext& context,
                              std::initializer_list<const char*> names);
    // The same, with members that may also be absent (added after files without them were written).
    static void ExpectMembers(const Tree& record, const SerialisationContext& context,
                              std::initializer_list<const char*> names, std::initializer_list<const char*> optional);

    static int ReadInt(const Tree& value, const SerialisationContext& context);
    static float ReadFloat(const Tree& value, const SerialisationContext& context);
    static bool ReadBool(const Tree& value, const SerialisationContext& context);
    static std::string ReadString(const Tree& value, const SerialisationContext& context);

    // Binary: the float itself. Text: the shortest decimal that reads back as the same float.
    static Tree WriteFloat(float value, const SerialisationContext& context);
};

}  // namespace oatvale
