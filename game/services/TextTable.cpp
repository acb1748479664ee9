/*
 * Holds the game's English and Russian texts in one compile-time table and hands out its rows by
 * position or by name. Row turns a TextKey straight into an index, so the table must stand in the
 * order of the enum, and a compile-time check holds it to that. FindByKey searches instead and
 * sees just the rows flagged for it; the others are reached by their TextKey or through the span
 * of the whole table. The table is constant, so it needs no set-up call before the first read and
 * no lock between threads.
 */
#include "game/services/TextTable.h"

#include <array>

namespace oatvale {
namespace {

// Stands as the fifth value of a row, where a bare true would not say what it means. A row that
// leaves it out gets the false that TextRow gives byKey by default, and FindByKey then passes over
// it.
constexpr bool kByKey = true;

// std::to_array counts the rows, so a new one needs no size changed. The views point at string
// literals, which last for the whole run, so a row or its text can be held on to. The two
// languages may place {0} and {1} differently, but neither may use a number the caller does not
// fill: fmt ignores a spare argument and throws on a missing one. With 5 seconds left, "Reward in
// {0} s" becomes "Reward in 5 s".
constexpr std::array kRows = std::to_array<TextRow>({
    // Found by key too: building and item texts are keyed by their kinds' names.
    {TextKey::TimeTillBattle, "TimeTillBattle", "Time Till Battle", "Время до битвы", kByKey},
    {TextKey::BattleStartsIn, "BattleStartsIn", "Battle Starts In", "Битва начинается через", kByKey},
    {TextKey::BattleInProgress, "BattleInProgress", "Battle in Progress", "Битва в процессе", kByKey},
    {TextKey::Bed, "Bed", "Bed", "Грядка", kByKey},
    {TextKey::AppleTree, "AppleTree", "Apple Tree", "Яблоня", kByKey},
    {TextKey::PearTree, "PearTree", "Pear Tree", "Груша", kByKey},
    {TextKey::ChickenFarm, "ChickenFarm", "Chicken Farm", "Курятник", kByKey},
    {TextKey::CowFarm, "CowFarm", "Cow Farm", "Коровник", kByKey},
    {TextKey::DairyFactory, "DairyFactory", "Dairy Factory", "Молокозавод", kByKey},
    {TextKey::FeedGenerator, "FeedGenerator", "Feed Generator", "Комбикормовый завод", kByKey},
    {TextKey::Kitchen, "Kitchen", "Kitchen", "Кухня", kByKey},
    {TextKey::DrinksFactory, "DrinksFactory", "Drink Factory", "Завод напитков", kByKey},
    {TextKey::Turret, "Turret", "Turret", "Турель", kByKey},
    {TextKey::Gardening, "Gardening", "Gardening", "Сад", kByKey},
    {TextKey::Farms, "Farms", "Farms", "Фермы", kByKey},
    {TextKey::Other, "Other", "Other", "Прочее", kByKey},
    {TextKey::Defense, "Defense", "Defense", "Защита", kByKey},
    {TextKey::Corn, "Corn", "Corn", "Кукуруза", kByKey},
    {TextKey::Potato, "Potato", "Potato", "Картофан", kByKey},
    {TextKey::Wheat, "Wheat", "Wheat", "Пшеница", kByKey},
    {TextKey::Carrot, "Carrot", "Carrot", "Морковь", kByKey},
    {TextKey::Egg, "Egg", "Egg", "Яйцо", kByKey},
    {TextKey::Milk, "Milk", "Milk", "Молоко", kByKey},
    {TextKey::Apple, "Apple", "Apple", "Яблоко", kByKey},
    {TextKey::Pear, "Pear", "Pear", "Груша", kByKey},
    {TextKey::CowFeed, "CowFeed", "Cow Feed", "Корм для коров", kByKey},
    {TextKey::ChickenFeed, "ChickenFeed", "Chicken Feed", "Корм для кур", kByKey},
    {TextKey::ApplePie, "ApplePie", "Apple Pie", "Яблочный пирог", kByKey},
    {TextKey::PearPie, "PearPie", "Pear Pie", "Грушевый пирог", kByKey},
    {TextKey::Bread, "Bread", "Bread", "Хлеб", kByKey},
    {TextKey::AppleJuice, "AppleJuice", "Apple Juice", "Яблочный сок", kByKey},
    {TextKey::PearJuice, "PearJuice", "Pear Juice", "Грушевый сок", kByKey},
    {TextKey::SourCream, "SourCream", "Sour Cream", "Сметанка", kByKey},
    {TextKey::Butter, "Butter", "Butter", "Масло", kByKey},
    {TextKey::Cheese, "Cheese", "Cheese", "Сыр", kByKey},
    {TextKey::Soup, "Soup", "Soup", "Супец", kByKey},
    {TextKey::SoupWithSourCream, "SoupWithSourCream", "Soup With Sour Cream", "Супец со сметанкой", kByKey},
    {TextKey::Storage, "Storage", "Storage", "Склад", kByKey},
    {TextKey::Improve, "Improve", "Improve", "Улучшить", kByKey},
    {TextKey::Or, "Or", "Or", "Или", kByKey},
    {TextKey::WatchAd, "WatchAd", "WatchAd", "Посмотреть рекламу", kByKey},
    {TextKey::TimeToCollect, "TimeToCollect", "Time to collect!", "Время собирать!", kByKey},
    {TextKey::IsReadyCollectIt, "IsReadyCollectIt", "is ready. Collect it now to protect from slimes!", " - можно собирать, пока слизни не уничтожили!", kByKey},
    // Read through the named accessors only.
    {TextKey::Sell, "Sell", "Sell", "Продать"},
    {TextKey::Buy, "Buy", "Buy", "Купить"},
    {TextKey::Total, "Total", "Total", "Всего"},
    {TextKey::HoursShort, "HoursShort", "hrs", "ч"},
    {TextKey::MinutesShort, "MinutesShort", "min", "мин"},
    {TextKey::SecondsShort, "SecondsShort", "sec", "с"},
    {TextKey::LevelReached, "LevelReached", "Level {0}!", "Уровень {0}!"},
    {TextKey::Unlocked, "Unlocked", "Unlocked", "Открыто"},
    {TextKey::TapToContinue, "TapToContinue", "Tap to continue", "Нажмите, чтобы продолжить"},
    {TextKey::Advertisement, "Advertisement", "Advertisement", "Реклама"},
    {TextKey::RewardedAdPitch, "RewardedAdPitch", "Watch to the end to earn your reward", "Досмотрите до конца, чтобы получить награду"},
    {TextKey::InterstitialAdPitch, "InterstitialAdPitch", "Fresh harvests every day on your farm", "Свежий урожай каждый день на вашей ферме"},
    {TextKey::RewardIn, "RewardIn", "Reward in {0} s", "Награда через {0} с"},
    {TextKey::ClosesIn, "ClosesIn", "Closes in {0} s", "Закроется через {0} с"},
    {TextKey::CanCloseIn, "CanCloseIn", "You can close this in {0} s", "Закрыть можно через {0} с"},
    {TextKey::Close, "Close", "Close", "Закрыть"},
    {TextKey::FarmRepaired, "FarmRepaired", "Your farm was repaired: {0}", "Ферма восстановлена: {0}"},
    {TextKey::ProgressNotSaved, "ProgressNotSaved", "Progress cannot be saved in this browser", "В этом браузере прогресс не сохраняется"},
    // Counted texts, the form for one then for many; Russian reads as a report ("перемещено зданий — 2"),
    // right for every number.
    {TextKey::BuildingMoved, "BuildingMoved", "{0} building moved", "перемещено зданий — {0}"},
    {TextKey::BuildingsMoved, "BuildingsMoved", "{0} buildings moved", "перемещено зданий — {0}"},
    {TextKey::ValueCorrected, "ValueCorrected", "{0} value corrected", "исправлено значений — {0}"},
    {TextKey::ValuesCorrected, "ValuesCorrected", "{0} values corrected", "исправлено значений — {0}"},
    {TextKey::ProductionDropped, "ProductionDropped", "{0} extra production removed", "убрано лишних производств — {0}"},
    {TextKey::ProductionsDropped, "ProductionsDropped", "{0} extra productions removed", "убрано лишних производств — {0}"},
    {TextKey::RecordKept, "RecordKept", "{0} record set aside", "отложено записей — {0}"},
    {TextKey::RecordsKept, "RecordsKept", "{0} records set aside", "отложено записей — {0}"},
    {TextKey::GuideOpenBuilder, "GuideOpenBuilder", "Tap the green + to build", "Нажмите зелёный +, чтобы строить"},
    {TextKey::GuideBuyBed, "GuideBuyBed", "Pick a bed", "Выберите грядку"},
    {TextKey::GuidePlaceBed, "GuidePlaceBed", "Tap ✓ to put the bed here", "Нажмите ✓, чтобы поставить грядку"},
    {TextKey::GuideTapBed, "GuideTapBed", "Tap the bed to plant", "Нажмите на грядку, чтобы посадить"},
    {TextKey::GuideEnoughBeds, "GuideEnoughBeds", "One bed will do for now: tap ✕", "Пока хватит одной грядки: нажмите ✕"},
    {TextKey::GuideDragCrop, "GuideDragCrop", "Drag a crop onto the bed", "Перетащите растение на грядку"},
    {TextKey::GuideRipeIn, "GuideRipeIn", "Ripe in {0}", "Созреет через {0}"},
    {TextKey::GuideHarvest, "GuideHarvest", "Ripe! Tap the bed to harvest", "Созрело! Нажмите на грядку, чтобы собрать"},
    {TextKey::GuideOpenStorage, "GuideOpenStorage", "Tap the house to open the storage", "Нажмите на дом, чтобы открыть склад"},
    {TextKey::GuideTapCrop, "GuideTapCrop", "Tap your crop to sell it", "Нажмите на урожай, чтобы продать"},
    {TextKey::GuideTapSell, "GuideTapSell", "Tap Sell", "Нажмите «Продать»"},
    {TextKey::GuideSkip, "GuideSkip", "Skip", "Пропустить"},
    {TextKey::GoalBuildTurret, "GoalBuildTurret", "Build a turret before the slimes come in {0}", "Постройте турель до прихода слизней: {0}"},
    {TextKey::GoalCollect, "GoalCollect", "{0}: ready to collect", "{0}: можно собирать"},
    {TextKey::GoalStartGenerator, "GoalStartGenerator", "{0} is idle: cook something", "{0} простаивает"},
    {TextKey::GoalNextUnlock, "GoalNextUnlock", "Next: {0} at level {1}", "Далее: {0} на уровне {1}"},
    {TextKey::GoalPlantBed, "GoalPlantBed", "A bed is empty: plant it", "Грядка пустует: посадите что-нибудь"},
    {TextKey::SlimesAreComing, "SlimesAreComing", "Slimes are coming!", "Слизни наступают!"},
    {TextKey::BattleInTenMinutes, "BattleInTenMinutes", "A battle starts in 10 minutes. Collect your harvest!", "Через 10 минут начнётся битва. Соберите урожай!"},
    {TextKey::BattleHasBegun, "BattleHasBegun", "The battle has begun. Defend your farm!", "Битва началась. Защитите ферму!"},
    {TextKey::BattleWon, "BattleWon", "Victory!", "Победа!"},
    {TextKey::BattleLost, "BattleLost", "The slimes won", "Слизни победили"},
    {TextKey::SlimesDefeated, "SlimesDefeated", "Slimes defeated: {0} of {1}", "Побеждено слизней: {0} из {1}"},
    {TextKey::BuildingsDestroyed, "BuildingsDestroyed", "Buildings destroyed: {0}", "Разрушено построек: {0}"},
    {TextKey::HouseLost, "HouseLost", "The house lost:", "Дом потерял:"},
    {TextKey::HouseLostNothing, "HouseLostNothing", "The house lost nothing", "Дом ничего не потерял"},
    {TextKey::BattleRewardCoinsXP, "BattleRewardCoinsXP", "Reward: {0} coins and {1} XP", "Награда: {0} монет и {1} опыта"},
    {TextKey::BattleRewardXP, "BattleRewardXP", "Reward: {0} XP", "Награда: {0} опыта"},
    {TextKey::DaysShort, "DaysShort", "days", "дн"},
    {TextKey::Experience, "Experience", "XP", "опыта"},
    {TextKey::Max, "Max", "MAX", "МАКС"},
    {TextKey::AtLevel, "AtLevel", "At level", "С уровня"},
});

// Row(key) indexes by the key's value.
constexpr bool RowsInKeyOrder() {
    // Row i must carry the key whose value is i: TimeTillBattle is 0, and Bed, in the fourth row,
    // is 3. A row left out in the middle shifts those after it and fails at the gap; a key given
    // twice fails too, as it cannot equal two positions.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<size_t>(kRows[i].key) != i) return false;
    return true;
}
// Stops the build on a misplaced row, which would otherwise compile and show one text in place of
// another. The loop covers the rows that are present, so a value added at the end of TextKey must
// get its row in the same change.
static_assert(RowsInKeyOrder(), "TextTable rows must follow the order of TextKey");

}  // namespace

// The span refers to the static table and copies nothing, so it stays valid for the whole run. It
// holds the rows in key order, flagged for lookup by name or not.
std::span<const TextRow> TextTable::Rows() { return kRows; }

// A plain index with no search and no bounds check: the key must be one that has a row, and a
// number cast to TextKey has to be checked by whoever casts it. The reference stays valid for the
// whole run.
const TextRow& TextTable::Row(TextKey key) { return kRows[static_cast<size_t>(key)]; }

// Compares with the row's name, not with the text it shows: "DrinksFactory" finds the row that
// reads "Drink Factory", while "Drink Factory" finds nothing. Renaming a kind therefore means
// changing the name here as well, or its text is no longer found.
const TextRow* TextTable::FindByKey(std::string_view name) {
    // A linear search from the top, so if two flagged rows ever shared a name, the earlier one
    // would be returned.
    for (const TextRow& row : kRows)
        if (row.byKey && row.name == name) return &row;
    // Also the answer for a name that is in the table without the flag, such as "Sell", so the
    // caller must test for null before reading the row.
    return nullptr;
}

}  // namespace oatvale
