#pragma once
#include <memory>
#include <string>

#include "game/services/IStringCollection.h"

namespace oatvale {

// The active string collection and texts looked up by key.
class LanguageManager {
public:
    // Russian for a Russian device ("ru"), English for every other language.
    static std::unique_ptr<IStringCollection> CreateForLanguage(const std::string& languageCode);

    // The collection chosen at start-up; English until one is set.
    static const IStringCollection& StringCollection();
    static void SetStringCollection(std::unique_ptr<IStringCollection> collection);

    // The active collection's text for the key (or "Undefined :O"), split into words: every run of
    // ASCII letters or digits gets one space after it ("ApplePie" gives "Apple Pie ").
    static std::string GetProducibleName(const std::string& itemType);
    static std::string GetProducibleName(const std::string& itemType, const IStringCollection& collection);

private:
    static inline std::unique_ptr<IStringCollection> stringCollection;
};

}  // namespace oatvale
