#include "game/ui/InterfaceTexts.h"

#include "game/session/GameManager.h"
#include "game/services/LanguageManager.h"

namespace oatvale {

const IStringCollection& InterfaceTexts::Strings() {
    if (GameManager::StringCollection) return *GameManager::StringCollection;
    return LanguageManager::StringCollection();
}

}  // namespace oatvale
