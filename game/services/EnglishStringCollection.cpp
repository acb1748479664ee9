/*
 * Reads texts from the table's English column and fills counts into them.
 */
#include "game/services/EnglishStringCollection.h"

#include <fmt/format.h>

#include "game/services/TextTable.h"

namespace oatvale {

std::string EnglishStringCollection::Text(TextKey key) const { return std::string(TextTable::Row(key).english); }

std::string EnglishStringCollection::Counted(TextKey one, TextKey many, int count) const {
    // Only 1 takes the singular; 0 and 21 take the other.
    return fmt::format(fmt::runtime(Text(count == 1 ? one : many)), count);
}

}  // namespace oatvale
