#include "game/services/RussianStringCollection.h"

namespace oatvale {

std::string RussianStringCollection::TimeTillBattle() const { return "Время до битвы"; }
std::string RussianStringCollection::BattleStartsIn() const { return "Битва начинается через"; }
std::string RussianStringCollection::BattleInProgress() const { return "Битва в процессе"; }
std::string RussianStringCollection::Bed() const { return "Грядка"; }
std::string RussianStringCollection::AppleTree() const { return "Яблоня"; }
std::string RussianStringCollection::PearTree() const { return "Груша"; }
std::string RussianStringCollection::ChickenFarm() const { return "Курятник"; }
std::string RussianStringCollection::CowFarm() const { return "Коровник"; }
std::string RussianStringCollection::DairyFactory() const { return "Молокозавод"; }
std::string RussianStringCollection::FeedGenerator() const { return "Комбикормовый завод"; }
std::string RussianStringCollection::Kitchen() const { return "Кухня"; }
std::string RussianStringCollection::DrinksFactory() const { return "Завод напитков"; }
std::string RussianStringCollection::Turret() const { return "Турель"; }
std::string RussianStringCollection::Gardening() const { return "Сад"; }
std::string RussianStringCollection::Farms() const { return "Фермы"; }
std::string RussianStringCollection::Other() const { return "Прочее"; }
std::string RussianStringCollection::Defense() const { return "Защита"; }
std::string RussianStringCollection::Corn() const { return "Кукуруза"; }
std::string RussianStringCollection::Potato() const { return "Картофан"; }
std::string RussianStringCollection::Wheat() const { return "Пшеница"; }
std::string RussianStringCollection::Carrot() const { return "Морковь"; }
std::string RussianStringCollection::Egg() const { return "Яйцо"; }
std::string RussianStringCollection::Milk() const { return "Молоко"; }
std::string RussianStringCollection::Apple() const { return "Яблоко"; }
std::string RussianStringCollection::Pear() const { return "Груша"; }
std::string RussianStringCollection::CowFeed() const { return "Корм для коров"; }
std::string RussianStringCollection::ChickenFeed() const { return "Корм для кур"; }
std::string RussianStringCollection::ApplePie() const { return "Яблочный пирог"; }
std::string RussianStringCollection::PearPie() const { return "Грушевый пирог"; }
std::string RussianStringCollection::Bread() const { return "Хлеб"; }
std::string RussianStringCollection::AppleJuice() const { return "Яблочный сок"; }
std::string RussianStringCollection::PearJuice() const { return "Грушевый сок"; }
std::string RussianStringCollection::SourCream() const { return "Сметанка"; }
std::string RussianStringCollection::Butter() const { return "Масло"; }
std::string RussianStringCollection::Cheese() const { return "Сыр"; }
std::string RussianStringCollection::Soup() const { return "Супец"; }
std::string RussianStringCollection::SoupWithSourCream() const { return "Супец со сметанкой"; }
std::string RussianStringCollection::Storage() const { return "Склад"; }
std::string RussianStringCollection::Improve() const { return "Улучшить"; }
std::string RussianStringCollection::Or() const { return "Или"; }
std::string RussianStringCollection::WatchAd() const { return "Посмотреть рекламу"; }
std::string RussianStringCollection::TimeToCollect() const { return "Время собирать!"; }
std::string RussianStringCollection::IsReadyCollectIt() const { return " - можно собирать, пока слизни не уничтожили!"; }
std::string RussianStringCollection::Sell() const { return "Продать"; }
std::string RussianStringCollection::Buy() const { return "Купить"; }
std::string RussianStringCollection::LevelReached() const { return "Уровень {0}!"; }
std::string RussianStringCollection::Unlocked() const { return "Открыто"; }
std::string RussianStringCollection::TapToContinue() const { return "Нажмите, чтобы продолжить"; }
std::string RussianStringCollection::HoursShort() const { return "ч"; }
std::string RussianStringCollection::MinutesShort() const { return "мин"; }
std::string RussianStringCollection::SecondsShort() const { return "с"; }
std::string RussianStringCollection::Total() const { return "Всего"; }
std::string RussianStringCollection::Advertisement() const { return "Реклама"; }
std::string RussianStringCollection::RewardedAdPitch() const { return "Досмотрите до конца, чтобы получить награду"; }
std::string RussianStringCollection::InterstitialAdPitch() const { return "Свежий урожай каждый день на вашей ферме"; }
std::string RussianStringCollection::RewardIn() const { return "Награда через {0} с"; }
std::string RussianStringCollection::ClosesIn() const { return "Закроется через {0} с"; }
std::string RussianStringCollection::CanCloseIn() const { return "Закрыть можно через {0} с"; }
std::string RussianStringCollection::Close() const { return "Закрыть"; }


// Counted as in a report ("перемещено зданий — 2"), which reads right for every number.
std::string RussianStringCollection::FarmRepaired() const { return "Ферма восстановлена: {0}"; }
std::string RussianStringCollection::ProgressNotSaved() const { return "В этом браузере прогресс не сохраняется"; }
std::string RussianStringCollection::BuildingsMoved(int count) const {
    return "перемещено зданий — " + std::to_string(count);
}
std::string RussianStringCollection::ValuesCorrected(int count) const {
    return "исправлено значений — " + std::to_string(count);
}
std::string RussianStringCollection::ProductionsDropped(int count) const {
    return "убрано лишних производств — " + std::to_string(count);
}
std::string RussianStringCollection::RecordsKept(int count) const {
    return "отложено записей — " + std::to_string(count);
}
std::string RussianStringCollection::DaysShort() const { return "дн"; }
std::string RussianStringCollection::Experience() const { return "опыта"; }
std::string RussianStringCollection::Max() const { return "МАКС"; }
std::string RussianStringCollection::AtLevel() const { return "С уровня"; }

std::string RussianStringCollection::GuideOpenBuilder() const { return "Нажмите зелёный +, чтобы строить"; }
std::string RussianStringCollection::GuideBuyBed() const { return "Выберите грядку"; }
std::string RussianStringCollection::GuidePlaceBed() const { return "Нажмите ✓, чтобы поставить грядку"; }
std::string RussianStringCollection::GuideTapBed() const { return "Нажмите на грядку, чтобы посадить"; }
std::string RussianStringCollection::GuideEnoughBeds() const { return "Пока хватит одной грядки: нажмите ✕"; }
std::string RussianStringCollection::GuideDragCrop() const { return "Перетащите растение на грядку"; }
std::string RussianStringCollection::GuideRipeIn() const { return "Созреет через {0}"; }
std::string RussianStringCollection::GuideHarvest() const { return "Созрело! Нажмите на грядку, чтобы собрать"; }
std::string RussianStringCollection::GuideOpenStorage() const { return "Нажмите на дом, чтобы открыть склад"; }
std::string RussianStringCollection::GuideTapCrop() const { return "Нажмите на урожай, чтобы продать"; }
std::string RussianStringCollection::GuideTapSell() const { return "Нажмите «Продать»"; }
std::string RussianStringCollection::GuideSkip() const { return "Пропустить"; }
std::string RussianStringCollection::GoalBuildTurret() const { return "Постройте турель до прихода слизней: {0}"; }
std::string RussianStringCollection::GoalCollect() const { return "{0}: можно собирать"; }
std::string RussianStringCollection::GoalStartGenerator() const { return "{0} простаивает"; }
std::string RussianStringCollection::GoalNextUnlock() const { return "Далее: {0} на уровне {1}"; }
std::string RussianStringCollection::GoalPlantBed() const { return "Грядка пустует: посадите что-нибудь"; }
std::string RussianStringCollection::SlimesAreComing() const { return "Слизни наступают!"; }
std::string RussianStringCollection::BattleInTenMinutes() const {
    return "Через 10 минут начнётся битва. Соберите урожай!";
}
std::string RussianStringCollection::BattleHasBegun() const { return "Битва началась. Защитите ферму!"; }
std::string RussianStringCollection::BattleWon() const { return "Победа!"; }
std::string RussianStringCollection::BattleLost() const { return "Слизни победили"; }
std::string RussianStringCollection::SlimesDefeated() const { return "Побеждено слизней: {0} из {1}"; }
std::string RussianStringCollection::BuildingsDestroyed() const { return "Разрушено построек: {0}"; }
std::string RussianStringCollection::HouseLost() const { return "Дом потерял:"; }
std::string RussianStringCollection::HouseLostNothing() const { return "Дом ничего не потерял"; }
std::string RussianStringCollection::BattleRewardCoinsXP() const { return "Награда: {0} монет и {1} опыта"; }
std::string RussianStringCollection::BattleRewardXP() const { return "Награда: {0} опыта"; }

}  // namespace oatvale
