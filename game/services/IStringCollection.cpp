/*
 * Finds a row by name, then reads it through the virtual Text, so the subclass picks the language.
 */
#include "game/services/IStringCollection.h"

#include "game/services/TextTable.h"

namespace oatvale {

std::optional<std::string> IStringCollection::TextForKey(std::string_view key) const {
    if (const TextRow* row = TextTable::FindByKey(key)) return Text(row->key);
    return std::nullopt;
}

}  // namespace oatvale
