#pragma once
#include <memory>
#include <string>

#include "game/services/IStringCollection.h"

namespace oatvale {

// Texts looked up by key in the active string collection.
class LanguageManager {
public:
    // The active collection, which the game manager chooses at start-up (and names
    // GameManager::StringCollection); English before that, null only where a test makes it so.
    static std::shared_ptr<IStringCollection>& Active();
    // The active collection, or English while there is none.
    static const IStringCollection& StringCollection();
    // Replaces the game manager's collection.
    static void SetStringCollection(std::unique_ptr<IStringCollection> collection);

    // The active collection's text for the key (or "Undefined :O"), split into words: every run of
    // ASCII letters or digits gets one space after it, and no two spaces follow each other
    // ("ApplePie" and "Apple Pie" both give "Apple Pie ").
    static std::string GetProducibleName(const std::string& itemType);
    static std::string GetProducibleName(const std::string& itemType, const IStringCollection& collection);
    // The word split alone.
    static std::string SplitWords(const std::string& text);
};

}  // namespace oatvale
