#include "game/services/LanguageManager.h"

#include <regex>

#include "game/core/GameManager.h"
#include "game/services/EnglishStringCollection.h"

namespace oatvale {

const IStringCollection& LanguageManager::StringCollection() {
    if (GameManager::StringCollection) return *GameManager::StringCollection;
    static const EnglishStringCollection english;
    return english;
}

void LanguageManager::SetStringCollection(std::unique_ptr<IStringCollection> collection) {
    GameManager::StringCollection = std::move(collection);
}

std::string LanguageManager::GetProducibleName(const std::string& itemType) {
    return GetProducibleName(itemType, StringCollection());
}

std::string LanguageManager::GetProducibleName(const std::string& itemType, const IStringCollection& collection) {
    // Upper-case runs before a capitalised word, a digit or the end; capitalised or lower-case
    // words; digit runs. The classes are ASCII, so Cyrillic text passes through unchanged.
    static const std::regex kWords("([A-Z]+(?=$|[A-Z][a-z]|[0-9])|[A-Z]?[a-z]+|[0-9]+)");
    const std::string text = collection.TextForKey(itemType).value_or("Undefined :O");
    return std::regex_replace(text, kWords, "$1 ");
}

}  // namespace oatvale
