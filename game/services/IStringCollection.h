#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/services/TextKey.h"

namespace oatvale {

// Every player-visible word that depends on the language, read from TextTable. Keys of the
// building and item texts equal the names of their kinds, so texts can also be looked up by key.
// The named accessors are the callers' vocabulary; a new text can be read with Text() alone.
class IStringCollection {
public:
    virtual ~IStringCollection() = default;

    virtual std::string Text(TextKey key) const = 0;
    // "{0}" in the text becomes `count`; which of the two forms fits a count is the language's rule.
    virtual std::string Counted(TextKey one, TextKey many, int count) const = 0;

    std::string TimeTillBattle() const { return Text(TextKey::TimeTillBattle); }
    std::string BattleStartsIn() const { return Text(TextKey::BattleStartsIn); }
    std::string BattleInProgress() const { return Text(TextKey::BattleInProgress); }
    std::string Bed() const { return Text(TextKey::Bed); }
    std::string AppleTree() const { return Text(TextKey::AppleTree); }
    std::string PearTree() const { return Text(TextKey::PearTree); }
    std::string ChickenFarm() const { return Text(TextKey::ChickenFarm); }
    std::string CowFarm() const { return Text(TextKey::CowFarm); }
    std::string DairyFactory() const { return Text(TextKey::DairyFactory); }
    std::string FeedGenerator() const { return Text(TextKey::FeedGenerator); }
    std::string Kitchen() const { return Text(TextKey::Kitchen); }
    std::string DrinksFactory() const { return Text(TextKey::DrinksFactory); }
    std::string Turret() const { return Text(TextKey::Turret); }
    std::string Gardening() const { return Text(TextKey::Gardening); }
    std::string Farms() const { return Text(TextKey::Farms); }
    std::string Other() const { return Text(TextKey::Other); }
    std::string Defense() const { return Text(TextKey::Defense); }
    std::string Corn() const { return Text(TextKey::Corn); }
    std::string Potato() const { return Text(TextKey::Potato); }
    std::string Wheat() const { return Text(TextKey::Wheat); }
    std::string Carrot() const { return Text(TextKey::Carrot); }
    std::string Egg() const { return Text(TextKey::Egg); }
    std::string Milk() const { return Text(TextKey::Milk); }
    std::string Apple() const { return Text(TextKey::Apple); }
    std::string Pear() const { return Text(TextKey::Pear); }
    std::string CowFeed() const { return Text(TextKey::CowFeed); }
    std::string ChickenFeed() const { return Text(TextKey::ChickenFeed); }
    std::string ApplePie() const { return Text(TextKey::ApplePie); }
    std::string PearPie() const { return Text(TextKey::PearPie); }
    std::string Bread() const { return Text(TextKey::Bread); }
    std::string AppleJuice() const { return Text(TextKey::AppleJuice); }
    std::string PearJuice() const { return Text(TextKey::PearJuice); }
    std::string SourCream() const { return Text(TextKey::SourCream); }
    std::string Butter() const { return Text(TextKey::Butter); }
    std::string Cheese() const { return Text(TextKey::Cheese); }
    std::string Soup() const { return Text(TextKey::Soup); }
    std::string SoupWithSourCream() const { return Text(TextKey::SoupWithSourCream); }
    std::string Storage() const { return Text(TextKey::Storage); }
    std::string Improve() const { return Text(TextKey::Improve); }
    std::string Or() const { return Text(TextKey::Or); }
    std::string WatchAd() const { return Text(TextKey::WatchAd); }
    std::string TimeToCollect() const { return Text(TextKey::TimeToCollect); }
    std::string IsReadyCollectIt() const { return Text(TextKey::IsReadyCollectIt); }

    // Words of the storage panel's trade controls. They are read directly, not looked up by key.
    std::string Sell() const { return Text(TextKey::Sell); }
    std::string Buy() const { return Text(TextKey::Buy); }
    std::string Total() const { return Text(TextKey::Total); }

    // Units of the short durations: "1 hrs 2 min", "1 ч 2 мин".
    std::string HoursShort() const { return Text(TextKey::HoursShort); }
    std::string MinutesShort() const { return Text(TextKey::MinutesShort); }
    std::string SecondsShort() const { return Text(TextKey::SecondsShort); }

    // The level-up panel: "Level {0}!", the heading of what it unlocks, and how to close it.
    std::string LevelReached() const { return Text(TextKey::LevelReached); }
    std::string Unlocked() const { return Text(TextKey::Unlocked); }
    std::string TapToContinue() const { return Text(TextKey::TapToContinue); }

    // The house advertisements: the corner label, the two pitches, the countdowns ("{0}" is whole
    // seconds) and the close button.
    std::string Advertisement() const { return Text(TextKey::Advertisement); }
    std::string RewardedAdPitch() const { return Text(TextKey::RewardedAdPitch); }
    std::string InterstitialAdPitch() const { return Text(TextKey::InterstitialAdPitch); }
    std::string RewardIn() const { return Text(TextKey::RewardIn); }
    std::string ClosesIn() const { return Text(TextKey::ClosesIn); }
    std::string CanCloseIn() const { return Text(TextKey::CanCloseIn); }
    std::string Close() const { return Text(TextKey::Close); }

    // What a load mended: "{0}" takes the parts, each with its count, joined by ", ".
    std::string FarmRepaired() const { return Text(TextKey::FarmRepaired); }
    // The browser keeps nothing of this game (no storage, blocked, full or failing).
    std::string ProgressNotSaved() const { return Text(TextKey::ProgressNotSaved); }
    std::string BuildingsMoved(int count) const { return Counted(TextKey::BuildingMoved, TextKey::BuildingsMoved, count); }
    std::string ValuesCorrected(int count) const { return Counted(TextKey::ValueCorrected, TextKey::ValuesCorrected, count); }
    std::string ProductionsDropped(int count) const { return Counted(TextKey::ProductionDropped, TextKey::ProductionsDropped, count); }
    std::string RecordsKept(int count) const { return Counted(TextKey::RecordKept, TextKey::RecordsKept, count); }

    // The first-time guide: one line per stage ("{0}" in GuideRipeIn is the time left) and its skip
    // control. The goal line: "{0}" is the time till the slimes come, or a building's name; "{1}"
    // the level of the unlock.
    std::string GuideOpenBuilder() const { return Text(TextKey::GuideOpenBuilder); }
    std::string GuideBuyBed() const { return Text(TextKey::GuideBuyBed); }
    std::string GuidePlaceBed() const { return Text(TextKey::GuidePlaceBed); }
    std::string GuideTapBed() const { return Text(TextKey::GuideTapBed); }
    // The builder offers the next bed at once: the guide has it put away first.
    std::string GuideEnoughBeds() const { return Text(TextKey::GuideEnoughBeds); }
    std::string GuideDragCrop() const { return Text(TextKey::GuideDragCrop); }
    std::string GuideRipeIn() const { return Text(TextKey::GuideRipeIn); }
    std::string GuideHarvest() const { return Text(TextKey::GuideHarvest); }
    std::string GuideOpenStorage() const { return Text(TextKey::GuideOpenStorage); }
    std::string GuideTapCrop() const { return Text(TextKey::GuideTapCrop); }
    std::string GuideTapSell() const { return Text(TextKey::GuideTapSell); }
    std::string GuideSkip() const { return Text(TextKey::GuideSkip); }
    std::string GoalBuildTurret() const { return Text(TextKey::GoalBuildTurret); }
    std::string GoalCollect() const { return Text(TextKey::GoalCollect); }
    std::string GoalStartGenerator() const { return Text(TextKey::GoalStartGenerator); }
    std::string GoalNextUnlock() const { return Text(TextKey::GoalNextUnlock); }
    std::string GoalPlantBed() const { return Text(TextKey::GoalPlantBed); }
    // The battle warnings: the title of both notifications, then the text of the one ten minutes
    // before a battle and of the one at its start.
    std::string SlimesAreComing() const { return Text(TextKey::SlimesAreComing); }
    std::string BattleInTenMinutes() const { return Text(TextKey::BattleInTenMinutes); }
    std::string BattleHasBegun() const { return Text(TextKey::BattleHasBegun); }
    // The battle's result card: the headline won or lost, the slimes defeated of the wave ("{0}" of
    // "{1}"), the ruins ("{0}"), what the house lost (a heading, or the line when nothing was), and
    // the reward ("{0}" coins, "{1}" XP; a lost battle pays XP only).
    std::string BattleWon() const { return Text(TextKey::BattleWon); }
    std::string BattleLost() const { return Text(TextKey::BattleLost); }
    std::string SlimesDefeated() const { return Text(TextKey::SlimesDefeated); }
    std::string BuildingsDestroyed() const { return Text(TextKey::BuildingsDestroyed); }
    std::string HouseLost() const { return Text(TextKey::HouseLost); }
    std::string HouseLostNothing() const { return Text(TextKey::HouseLostNothing); }
    std::string BattleRewardCoinsXP() const { return Text(TextKey::BattleRewardCoinsXP); }
    std::string BattleRewardXP() const { return Text(TextKey::BattleRewardXP); }
    // Newcomer texts: the day unit of long durations ("1 days 2 hrs"), the experience of a
    // collection ("+5 XP"), a count at its limit, and the lock badge of a kind that opens at a
    // later level ("At level 5").
    std::string DaysShort() const { return Text(TextKey::DaysShort); }
    std::string Experience() const { return Text(TextKey::Experience); }
    std::string Max() const { return Text(TextKey::Max); }
    std::string AtLevel() const { return Text(TextKey::AtLevel); }

    // The text whose key name is `key` (exact, case-sensitive), if it is one looked up by name.
    std::optional<std::string> TextForKey(std::string_view key) const;
};

}  // namespace oatvale
