#include "game/services/EnglishStringCollection.h"

namespace oatvale {

std::string EnglishStringCollection::TimeTillBattle() const { return "Time Till Battle"; }
std::string EnglishStringCollection::BattleStartsIn() const { return "Battle Starts In"; }
std::string EnglishStringCollection::BattleInProgress() const { return "Battle in Progress"; }
std::string EnglishStringCollection::Bed() const { return "Bed"; }
std::string EnglishStringCollection::AppleTree() const { return "Apple Tree"; }
std::string EnglishStringCollection::PearTree() const { return "Pear Tree"; }
std::string EnglishStringCollection::ChickenFarm() const { return "Chicken Farm"; }
std::string EnglishStringCollection::CowFarm() const { return "Cow Farm"; }
std::string EnglishStringCollection::DairyFactory() const { return "Dairy Factory"; }
std::string EnglishStringCollection::FeedGenerator() const { return "Feed Generator"; }
std::string EnglishStringCollection::Kitchen() const { return "Kitchen"; }
std::string EnglishStringCollection::DrinksFactory() const { return "Drink Factory"; }
std::string EnglishStringCollection::Turret() const { return "Turret"; }
std::string EnglishStringCollection::Gardening() const { return "Gardening"; }
std::string EnglishStringCollection::Farms() const { return "Farms"; }
std::string EnglishStringCollection::Other() const { return "Other"; }
std::string EnglishStringCollection::Defense() const { return "Defense"; }
std::string EnglishStringCollection::Corn() const { return "Corn"; }
std::string EnglishStringCollection::Potato() const { return "Potato"; }
std::string EnglishStringCollection::Wheat() const { return "Wheat"; }
std::string EnglishStringCollection::Carrot() const { return "Carrot"; }
std::string EnglishStringCollection::Egg() const { return "Egg"; }
std::string EnglishStringCollection::Milk() const { return "Milk"; }
std::string EnglishStringCollection::Apple() const { return "Apple"; }
std::string EnglishStringCollection::Pear() const { return "Pear"; }
std::string EnglishStringCollection::CowFeed() const { return "Cow Feed"; }
std::string EnglishStringCollection::ChickenFeed() const { return "Chicken Feed"; }
std::string EnglishStringCollection::ApplePie() const { return "Apple Pie"; }
std::string EnglishStringCollection::PearPie() const { return "Pear Pie"; }
std::string EnglishStringCollection::Bread() const { return "Bread"; }
std::string EnglishStringCollection::AppleJuice() const { return "Apple Juice"; }
std::string EnglishStringCollection::PearJuice() const { return "Pear Juice"; }
std::string EnglishStringCollection::SourCream() const { return "Sour Cream"; }
std::string EnglishStringCollection::Butter() const { return "Butter"; }
std::string EnglishStringCollection::Cheese() const { return "Cheese"; }
std::string EnglishStringCollection::Soup() const { return "Soup"; }
std::string EnglishStringCollection::SoupWithSourCream() const { return "Soup With Sour Cream"; }
std::string EnglishStringCollection::Storage() const { return "Storage"; }
std::string EnglishStringCollection::Improve() const { return "Improve"; }
std::string EnglishStringCollection::Or() const { return "Or"; }
std::string EnglishStringCollection::WatchAd() const { return "WatchAd"; }
std::string EnglishStringCollection::TimeToCollect() const { return "Time to collect!"; }
std::string EnglishStringCollection::IsReadyCollectIt() const { return "is ready. Collect it now to protect from slimes!"; }
std::string EnglishStringCollection::Sell() const { return "Sell"; }
std::string EnglishStringCollection::Buy() const { return "Buy"; }
std::string EnglishStringCollection::LevelReached() const { return "Level {0}!"; }
std::string EnglishStringCollection::Unlocked() const { return "Unlocked"; }
std::string EnglishStringCollection::TapToContinue() const { return "Tap to continue"; }
std::string EnglishStringCollection::HoursShort() const { return "hrs"; }
std::string EnglishStringCollection::MinutesShort() const { return "min"; }
std::string EnglishStringCollection::SecondsShort() const { return "sec"; }
std::string EnglishStringCollection::Total() const { return "Total"; }
std::string EnglishStringCollection::Advertisement() const { return "Advertisement"; }
std::string EnglishStringCollection::RewardedAdPitch() const { return "Watch to the end to earn your reward"; }
std::string EnglishStringCollection::InterstitialAdPitch() const { return "Fresh harvests every day on your farm"; }
std::string EnglishStringCollection::RewardIn() const { return "Reward in {0} s"; }
std::string EnglishStringCollection::ClosesIn() const { return "Closes in {0} s"; }
std::string EnglishStringCollection::CanCloseIn() const { return "You can close this in {0} s"; }
std::string EnglishStringCollection::Close() const { return "Close"; }


namespace {

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string EnglishStringCollection::FarmRepaired() const { return "Your farm was repaired: {0}"; }
std::string EnglishStringCollection::ProgressNotSaved() const { return "Progress cannot be saved in this browser"; }
std::string EnglishStringCollection::BuildingsMoved(int count) const {
    return Counted(count, "building moved", "buildings moved");
}
std::string EnglishStringCollection::ValuesCorrected(int count) const {
    return Counted(count, "value corrected", "values corrected");
}
std::string EnglishStringCollection::ProductionsDropped(int count) const {
    return Counted(count, "extra production removed", "extra productions removed");
}
std::string EnglishStringCollection::RecordsKept(int count) const {
    return Counted(count, "record set aside", "records set aside");
}
std::string EnglishStringCollection::DaysShort() const { return "days"; }
std::string EnglishStringCollection::Experience() const { return "XP"; }
std::string EnglishStringCollection::Max() const { return "MAX"; }
std::string EnglishStringCollection::AtLevel() const { return "At level"; }

std::string EnglishStringCollection::GuideOpenBuilder() const { return "Tap the green + to build"; }
std::string EnglishStringCollection::GuideBuyBed() const { return "Pick a bed"; }
std::string EnglishStringCollection::GuidePlaceBed() const { return "Tap ✓ to put the bed here"; }
std::string EnglishStringCollection::GuideTapBed() const { return "Tap the bed to plant"; }
std::string EnglishStringCollection::GuideEnoughBeds() const { return "One bed will do for now: tap ✕"; }
std::string EnglishStringCollection::GuideDragCrop() const { return "Drag a crop onto the bed"; }
std::string EnglishStringCollection::GuideRipeIn() const { return "Ripe in {0}"; }
std::string EnglishStringCollection::GuideHarvest() const { return "Ripe! Tap the bed to harvest"; }
std::string EnglishStringCollection::GuideOpenStorage() const { return "Tap the house to open the storage"; }
std::string EnglishStringCollection::GuideTapCrop() const { return "Tap your crop to sell it"; }
std::string EnglishStringCollection::GuideTapSell() const { return "Tap Sell"; }
std::string EnglishStringCollection::GuideSkip() const { return "Skip"; }
std::string EnglishStringCollection::GoalBuildTurret() const { return "Build a turret before the slimes come in {0}"; }
std::string EnglishStringCollection::GoalCollect() const { return "{0}: ready to collect"; }
std::string EnglishStringCollection::GoalStartGenerator() const { return "{0} is idle: cook something"; }
std::string EnglishStringCollection::GoalNextUnlock() const { return "Next: {0} at level {1}"; }
std::string EnglishStringCollection::GoalPlantBed() const { return "A bed is empty: plant it"; }
std::string EnglishStringCollection::SlimesAreComing() const { return "Slimes are coming!"; }
std::string EnglishStringCollection::BattleInTenMinutes() const {
    return "A battle starts in 10 minutes. Collect your harvest!";
}
std::string EnglishStringCollection::BattleHasBegun() const { return "The battle has begun. Defend your farm!"; }
std::string EnglishStringCollection::BattleWon() const { return "Victory!"; }
std::string EnglishStringCollection::BattleLost() const { return "The slimes won"; }
std::string EnglishStringCollection::SlimesDefeated() const { return "Slimes defeated: {0} of {1}"; }
std::string EnglishStringCollection::BuildingsDestroyed() const { return "Buildings destroyed: {0}"; }
std::string EnglishStringCollection::HouseLost() const { return "The house lost:"; }
std::string EnglishStringCollection::HouseLostNothing() const { return "The house lost nothing"; }
std::string EnglishStringCollection::BattleRewardCoinsXP() const { return "Reward: {0} coins and {1} XP"; }
std::string EnglishStringCollection::BattleRewardXP() const { return "Reward: {0} XP"; }

}  // namespace oatvale
