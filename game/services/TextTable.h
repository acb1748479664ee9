#pragma once
#include <span>
#include <string_view>

#include "game/services/TextKey.h"

namespace oatvale {

// One row per text: its key, the key's name, the English and the Russian. A new text is one row
// here and one value of TextKey. "{0}" and "{1}" stand for the values a caller fills in.
struct TextRow {
    TextKey key;
    std::string_view name;
    std::string_view english;
    std::string_view russian;
    // Found by name through IStringCollection::TextForKey (the kinds' names, a few panel words).
    bool byKey = false;
};

class TextTable {
public:
    static std::span<const TextRow> Rows();
    static const TextRow& Row(TextKey key);
    // The row named `name` (exact, case-sensitive) among those found by key, or nullptr.
    static const TextRow* FindByKey(std::string_view name);
};

}  // namespace oatvale
