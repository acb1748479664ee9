#pragma once
#include <cstddef>
#include <string>

namespace oatvale {

// How a record tree is being written or read, and where in it. Each context points at its
// parent's, so the JSON path is only spelled out when an error needs it.
class SerialisationContext {
public:
    // Binary: the save file's own member types (floats as floats, TimeSaved as ticks).
    // Text: the JSON that oatvale-save prints and packs (shortest float texts, TimeSaved as a
    // local date-time text, any JSON number accepted for a float).
    enum class Form { Binary, Text };

    explicit SerialisationContext(Form form) : form(form) {}

    // The member `name` of this record, or element `index` of this list. The result refers to
    // this context and must not outlive it.
    SerialisationContext At(const char* name) const { return SerialisationContext(form, this, name, 0); }
    SerialisationContext Element(size_t index) const { return SerialisationContext(form, this, nullptr, index); }

    // "$", "$.ObjectOnGridSaveData[0].Draggable.Type", ...
    std::string Path() const {
        std::string path = parent ? parent->Path() : "$";
        if (!parent) return path;
        if (member) return path + "." + member;
        return path + "[" + std::to_string(index) + "]";
    }

    Form form;

private:
    SerialisationContext(Form form, const SerialisationContext* parent, const char* member, size_t index)
        : form(form), parent(parent), member(member), index(index) {}

    const SerialisationContext* parent = nullptr;
    const char* member = nullptr;
    size_t index = 0;
};

}  // namespace oatvale
