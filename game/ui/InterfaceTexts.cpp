/*
 * Asks LanguageManager afresh on each call, so a newly active collection is used from the next
 * lookup.
 */
#include "game/ui/InterfaceTexts.h"

#include "game/services/LanguageManager.h"

namespace oatvale {

const IStringCollection& InterfaceTexts::Strings() {
    if (LanguageManager::Active()) return *LanguageManager::Active();
    return LanguageManager::StringCollection();
}

}  // namespace oatvale
