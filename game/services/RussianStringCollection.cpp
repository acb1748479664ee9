#include "game/services/RussianStringCollection.h"

#include <fmt/format.h>

#include "game/services/TextTable.h"

namespace oatvale {

std::string RussianStringCollection::Text(TextKey key) const { return std::string(TextTable::Row(key).russian); }

// Counted as in a report ("перемещено зданий — 2"), which reads right for every number.
std::string RussianStringCollection::Counted(TextKey, TextKey many, int count) const {
    return fmt::format(fmt::runtime(Text(many)), count);
}

}  // namespace oatvale
