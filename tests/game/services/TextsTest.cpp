/*
 * Pins how names and durations read to the player. A name is looked up by key in a string
 * collection and then split into words, while a duration is broken into its two largest units with
 * the unit words of a collection. Both take the collection as an argument or fall back on
 * GameManager's active one. That one is shared by the whole process, so a test that swaps it puts
 * the previous one back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <stdexcept>

#include "game/session/GameManager.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/LanguageManager.h"
#include "game/services/RussianStringCollection.h"
#include "game/services/SecondsToStringConverter.h"

namespace oatvale {
namespace {

const EnglishStringCollection english;
const RussianStringCollection russian;

TEST(LanguageManagerTest, NamesAreSplitIntoWordsEachFollowedByOneSpace) {
    struct Case {
        const char* key;
        const IStringCollection& collection;
        std::string expected;
    };
    // The split works on A to Z, a to z and digits, so Russian names come through unchanged and
    // without the closing space. It also applies to the looked-up text, not the key: "Time to
    // collect!" gains a space after "collect", before the exclamation mark. Keys are
    // case-sensitive, and an unknown one gives the "Undefined" text.
    const Case cases[] = {
        {"Corn", english, "Corn "},
        {"Corn", russian, "Кукуруза"},
        {"MainHouse", english, "Undefined :O "},
        {"MainHouse", russian, "Undefined :O "},
        {"WatchAd", english, "Watch Ad "},
        {"ApplePie", english, "Apple Pie "},
        {"SoupWithSourCream", english, "Soup With Sour Cream "},
        {"ChickenFarm", english, "Chicken Farm "},
        {"DrinksFactory", english, "Drink Factory "},
        {"TimeToCollect", english, "Time to collect !"},
        {"corn", english, "Undefined :O "},
        {"ApplePie", russian, "Яблочный пирог"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageManager::GetProducibleName(c.key, c.collection), c.expected) << c.key;
}

TEST(LanguageManagerTest, TheWordRuleHandlesCapitalRunsAndDigits) {
    // Upper-case runs end before a capitalised word or a digit; digit runs are words of their own.
    class Probe : public EnglishStringCollection {
        // Replaces one text and leaves the others alone, which puts a chosen string through the
        // same lookup and split as a real name.
        std::string Text(TextKey key) const override {
            return key == TextKey::Storage ? "HTTPServer2Go ok" : EnglishStringCollection::Text(key);
        }
    } probe;
    // HTTP stops before "Se" because that S begins the next word; then come Server, 2, Go and ok,
    // each with its space.
    EXPECT_EQ(LanguageManager::GetProducibleName("Storage", probe), "HTTP Server 2 Go ok ");
}

TEST(LanguageManagerTest, TheWordSplitMatchesItsRegularExpression) {
    // The rule as regular expressions, the way it is written down, with runs of spaces then made
    // one; the game's own split is faster.
    const std::regex words("([A-Z]+(?=$|[A-Z][a-z]|[0-9])|[A-Z]?[a-z]+|[0-9]+)");
    // Needed because a word already followed by a space now has two: "Time to" becomes "Time  to "
    // and then "Time to ". Leading spaces shrink to one but are not removed.
    const std::regex spaces(" {2,}");
    // Among the edges, "ABCDEFa" gives "ABCDE Fa ", while the X of "X-Ray" matches no alternative
    // and stays joined to the hyphen: "X-Ray ". In "ÄpfelSaft" the first letter is outside A to Z
    // and is copied as it is.
    for (const std::string text :
         {"", "A", "a", "7", "AB", "ABc", "ABC9", "AbCdEF", "HTTPServer2Go ok", "x1y22Z", "ÄpfelSaft", "Кукуруза",
          "Яблочный пирог", "Time to collect!", "  lead and trail  ", "ABCDEFa", "a-B_c.D", "Undefined :O", "9Lives",
          "SoupWithSourCream", "X-Ray", "iPhone", "MAX", "eA", "A1B2C3"})
        EXPECT_EQ(LanguageManager::SplitWords(text), std::regex_replace(std::regex_replace(text, words, "$1 "), spaces, " "))
            << text;
}

TEST(LanguageManagerTest, ReadyNotificationReadsWellInBothLanguages) {
    // The sentence relies on the space the split leaves after the English name; the text itself
    // starts with "is".
    EXPECT_EQ(LanguageManager::GetProducibleName("Carrot", english) + english.IsReadyCollectIt(),
              "Carrot is ready. Collect it now to protect from slimes!");
    // Here the name has no closing space, and the text brings its own in front of the dash.
    EXPECT_EQ(russian.Carrot() + russian.IsReadyCollectIt(), "Морковь - можно собирать, пока слизни не уничтожили!");
}

TEST(LanguageManagerTest, EveryKindHasATextInBothCollections) {
    for (const char* key : {"Bed", "AppleTree", "PearTree", "ChickenFarm", "CowFarm", "DairyFactory", "FeedGenerator",
                            "Kitchen", "DrinksFactory", "Turret", "Corn", "Potato", "Wheat", "Carrot", "Egg", "Milk",
                            "Apple", "Pear", "CowFeed", "ChickenFeed", "ApplePie", "PearPie", "Bread", "AppleJuice",
                            "PearJuice", "SourCream", "Butter", "Cheese", "Soup", "SoupWithSourCream"}) {
        EXPECT_TRUE(english.TextForKey(key)) << key;
        EXPECT_TRUE(russian.TextForKey(key)) << key;
        // Equal texts would mean that a kind was left untranslated in one collection.
        EXPECT_NE(english.TextForKey(key), russian.TextForKey(key)) << key;
    }
    EXPECT_EQ(english.TextForKey("DrinksFactory"), "Drink Factory");
    EXPECT_EQ(russian.TextForKey("Potato"), "Картофан");
    EXPECT_EQ(russian.TextForKey("IsReadyCollectIt"), " - можно собирать, пока слизни не уничтожили!");
    EXPECT_EQ(english.TextForKey("TimeTillBattle"), "Time Till Battle");
    // The lookup itself comes back empty for an unknown key; the "Undefined" wording is added by
    // GetProducibleName.
    EXPECT_FALSE(english.TextForKey("MainHouse"));
}

TEST(LanguageManagerTest, NamesComeFromTheGameManagersCollection) {
    // Holding this pointer keeps the earlier collection alive while others take its place.
    const auto previous = GameManager::StringCollection;
    GameManager::StringCollection = std::make_shared<RussianStringCollection>();
    EXPECT_EQ(LanguageManager::GetProducibleName("Milk"), "Молоко");
    GameManager::StringCollection = std::make_shared<EnglishStringCollection>();
    EXPECT_EQ(LanguageManager::GetProducibleName("Milk"), "Milk ");
    GameManager::StringCollection = previous;
}

// Two units at most are shown and the rest is dropped: 3725 is 1 hour, 2 minutes and 5 seconds,
// and reads "1 hrs 2 min"; 126000 is 86400 plus 39600, so 1 day and 11 hours. Zero seconds are
// left out after minutes, but zero minutes stay after hours. A fraction is dropped at 59.4, yet
// 59.9996 counts as the full minute.
TEST(SecondsToStringConverterTest, DurationsAsShortTexts) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // A day or more shows days and hours: 25 hours once read "1 hrs 0 min" and a whole day "0 sec".
    const Case cases[] = {{3725, "1 hrs 2 min"},     {125, "2 min 5 sec"},     {120, "2 min"},
                          {45, "45 sec"},           {0, "0 sec"},            {90000, "1 days 1 hrs"},
                          {86400, "1 days 0 hrs"},  {126000, "1 days 11 hrs"}, {86460, "1 days 0 hrs"},
                          {59.9996f, "1 min"},      {59.4f, "59 sec"},       {3600, "1 hrs 0 min"},
                          {86399, "23 hrs 59 min"}, {86399.9996f, "1 days 0 hrs"}, {864000, "10 days 0 hrs"},
                          {-5, "-5 sec"},           {108.0f, "1 min 48 sec"}, {0.4f, "0 sec"}};
    for (const Case& c : cases) EXPECT_EQ(SecondsToStringConverter::Convert(c.seconds), c.expected) << c.seconds;
    // Neither value has a duration to show, and this form throws for them, unlike the countdown
    // form tested below.
    EXPECT_THROW(SecondsToStringConverter::Convert(std::numeric_limits<float>::quiet_NaN()), std::out_of_range);
    EXPECT_THROW(SecondsToStringConverter::Convert(std::numeric_limits<float>::infinity()), std::out_of_range);
}

TEST(SecondsToStringConverterTest, RussianDurationsUseRussianUnits) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // The unit words are abbreviations that do not change with the number, so 1 and 11 hours share
    // one.
    const Case cases[] = {{3725, "1 ч 2 мин"}, {125, "2 мин 5 с"}, {120, "2 мин"}, {45, "45 с"},
                          {0, "0 с"},          {90000, "1 дн 1 ч"}, {126000, "1 дн 11 ч"}};
    for (const Case& c : cases) EXPECT_EQ(SecondsToStringConverter::Convert(c.seconds, russian), c.expected) << c.seconds;
    // The one-argument form follows the game's active collection.
    const auto previous = GameManager::StringCollection;
    GameManager::StringCollection = std::make_shared<RussianStringCollection>();
    EXPECT_EQ(SecondsToStringConverter::Convert(3725), "1 ч 2 мин");
    GameManager::StringCollection = previous;
    // Expects the collection just put back to be the English one, so an earlier test that left
    // another active would fail here.
    EXPECT_EQ(SecondsToStringConverter::Convert(3725), "1 hrs 2 min");
}

// Differs from Convert below one second, where a positive remainder reads "1 sec" instead of "0
// sec". Above that the fraction is dropped and not rounded up: 44.5 reads 44, and 43199.95 stays
// at 11 hours 59 minutes.
TEST(SecondsToStringConverterTest, ACountdownNeverReadsZeroWhileTimeIsLeft) {
    struct Case {
        float seconds;
        const char* expected;
    };
    const Case cases[] = {{0.4f, "1 sec"},  {0.001f, "1 sec"},  {0.99f, "1 sec"},         {0, "0 sec"},
                          {1.4f, "1 sec"},  {44.5f, "44 sec"},  {43199.95f, "11 hrs 59 min"}};
    for (const Case& c : cases) EXPECT_EQ(SecondsToStringConverter::TryConvertCountdown(c.seconds), c.expected) << c.seconds;
    // An infinite countdown gives an empty result instead of an exception.
    EXPECT_EQ(SecondsToStringConverter::TryConvertCountdown(std::numeric_limits<float>::infinity()), std::nullopt);
}

}  // namespace
}  // namespace oatvale
