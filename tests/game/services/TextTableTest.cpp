/*
 * Checks the game's texts from three sides. The first test walks the table's rows and compares the
 * two languages in each, the second looks rows up by name, and the last reads texts through the
 * two string collections and compares them with literal wording. Rewording a text listed among
 * those cases means changing its literal here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/services/EnglishStringCollection.h"
#include "game/services/RussianStringCollection.h"
#include "game/services/TextTable.h"

namespace oatvale {
namespace {

// Sorted because a translation may put its placeholders in another order; repeats are kept, so
// using {0} twice in one language and once in the other is a mismatch. "Next: {0} at level {1}"
// gives {0} and {1}.
std::vector<std::string> Placeholders(std::string_view text) {
    static const std::regex placeholder(R"(\{[^}]*\})");
    std::vector<std::string> found;
    // The regex iterator keeps iterators into this string, so it needs a named copy that lives as
    // long as the loop.
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(TextTableTest, EveryRowHasBothLanguagesWithTheSamePlaceholders) {
    std::set<std::string_view> names;
    for (const TextRow& row : TextTable::Rows()) {
        EXPECT_FALSE(row.name.empty());
        // insert reports false in second when the name was already in the set.
        EXPECT_TRUE(names.insert(row.name).second) << "twice: " << row.name;
        EXPECT_FALSE(row.english.empty()) << row.name;
        EXPECT_FALSE(row.russian.empty()) << row.name;
        EXPECT_EQ(Placeholders(row.english), Placeholders(row.russian)) << row.name;
        // Compares addresses, not contents: looking up a row's key must lead back to that same
        // row, which fails if two rows share a key.
        EXPECT_EQ(&TextTable::Row(row.key), &row) << row.name;
    }
}

TEST(TextTableTest, OnlyTheKeyedTextsAreFoundByName) {
    // An assertion, because the next line dereferences the result.
    ASSERT_NE(TextTable::FindByKey("SoupWithSourCream"), nullptr);
    EXPECT_EQ(TextTable::FindByKey("SoupWithSourCream")->key, TextKey::SoupWithSourCream);
    EXPECT_EQ(TextTable::FindByKey("IsReadyCollectIt")->key, TextKey::IsReadyCollectIt);
    // Panel words read through accessors are not names of anything the player owns.
    for (const char* name : {"Sell", "BuildingsMoved", "GuideSkip", "soup", "MainHouse", ""})
        EXPECT_EQ(TextTable::FindByKey(name), nullptr) << name;
}

TEST(TextTableTest, ShippedTextsInBothLanguages) {
    const EnglishStringCollection en;
    const RussianStringCollection ru;
    struct Case {
        std::string english;
        std::string russian;
        std::string expectedEnglish;
        std::string expectedRussian;
    };
    // English changes its noun with the number, singular for 1 and plural for 0, 2 and 21. The
    // Russian wording puts the number last, so one form serves 1, 2 and 5.
    const Case cases[] = {
        {en.Bed(), ru.Bed(), "Bed", "Грядка"},
        {en.DrinksFactory(), ru.DrinksFactory(), "Drink Factory", "Завод напитков"},
        {en.IsReadyCollectIt(), ru.IsReadyCollectIt(), "is ready. Collect it now to protect from slimes!",
         " - можно собирать, пока слизни не уничтожили!"},
        {en.WatchAd(), ru.WatchAd(), "WatchAd", "Посмотреть рекламу"},
        {en.SecondsShort(), ru.SecondsShort(), "sec", "с"},
        {en.GuideTapSell(), ru.GuideTapSell(), "Tap Sell", "Нажмите «Продать»"},
        {en.GoalNextUnlock(), ru.GoalNextUnlock(), "Next: {0} at level {1}", "Далее: {0} на уровне {1}"},
        {en.Text(TextKey::Max), ru.Text(TextKey::Max), "MAX", "МАКС"},
        {en.BuildingsMoved(1), ru.BuildingsMoved(1), "1 building moved", "перемещено зданий — 1"},
        {en.BuildingsMoved(2), ru.BuildingsMoved(2), "2 buildings moved", "перемещено зданий — 2"},
        {en.ValuesCorrected(0), ru.ValuesCorrected(0), "0 values corrected", "исправлено значений — 0"},
        {en.ProductionsDropped(1), ru.ProductionsDropped(5), "1 extra production removed",
         "убрано лишних производств — 5"},
        {en.RecordsKept(21), ru.RecordsKept(1), "21 records set aside", "отложено записей — 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.english, c.expectedEnglish);
        EXPECT_EQ(c.russian, c.expectedRussian);
    }
}

}  // namespace
}  // namespace oatvale
