#pragma once
#include <string>

namespace oatvale {

// How a record tree is being written or read, and where in it.
struct SerialisationContext {
    // Binary: the save file's own member types (floats as floats, TimeSaved as ticks).
    // Text: the JSON that oatvale-save prints and packs (shortest float texts, TimeSaved as a
    // local date-time text, any JSON number accepted for a float).
    enum class Form { Binary, Text };

    Form form = Form::Binary;
    // JSON path of the record being read, for error messages.
    std::string path = "$";

    SerialisationContext At(const std::string& member) const { return {form, path + "." + member}; }
};

}  // namespace oatvale
