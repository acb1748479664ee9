/*
 * Computes the key from ProducibleType at each call, so it follows changes to that field.
 */
#include "game/catalogue/ProducibleItem.h"

namespace oatvale {

std::string ProducibleItem::GetItemType() const { return ToString(ProducibleType); }

}  // namespace oatvale
