#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace oatvale {

// Every player-visible word that depends on the language. Keys of the building and item texts
// equal the names of their kinds, so texts can also be looked up by key.
class IStringCollection {
public:
    virtual ~IStringCollection() = default;

    virtual std::string TimeTillBattle() const = 0;
    virtual std::string BattleStartsIn() const = 0;
    virtual std::string BattleInProgress() const = 0;
    virtual std::string Bed() const = 0;
    virtual std::string AppleTree() const = 0;
    virtual std::string PearTree() const = 0;
    virtual std::string ChickenFarm() const = 0;
    virtual std::string CowFarm() const = 0;
    virtual std::string DairyFactory() const = 0;
    virtual std::string FeedGenerator() const = 0;
    virtual std::string Kitchen() const = 0;
    virtual std::string DrinksFactory() const = 0;
    virtual std::string Turret() const = 0;
    virtual std::string Gardening() const = 0;
    virtual std::string Farms() const = 0;
    virtual std::string Other() const = 0;
    virtual std::string Defense() const = 0;
    virtual std::string Corn() const = 0;
    virtual std::string Potato() const = 0;
    virtual std::string Wheat() const = 0;
    virtual std::string Carrot() const = 0;
    virtual std::string Egg() const = 0;
    virtual std::string Milk() const = 0;
    virtual std::string Apple() const = 0;
    virtual std::string Pear() const = 0;
    virtual std::string CowFeed() const = 0;
    virtual std::string ChickenFeed() const = 0;
    virtual std::string ApplePie() const = 0;
    virtual std::string PearPie() const = 0;
    virtual std::string Bread() const = 0;
    virtual std::string AppleJuice() const = 0;
    virtual std::string PearJuice() const = 0;
    virtual std::string SourCream() const = 0;
    virtual std::string Butter() const = 0;
    virtual std::string Cheese() const = 0;
    virtual std::string Soup() const = 0;
    virtual std::string SoupWithSourCream() const = 0;
    virtual std::string Storage() const = 0;
    virtual std::string Improve() const = 0;
    virtual std::string Or() const = 0;
    virtual std::string WatchAd() const = 0;
    virtual std::string TimeToCollect() const = 0;
    virtual std::string IsReadyCollectIt() const = 0;

    // Words of the storage panel's trade controls. They are read directly, not looked up by key.
    virtual std::string Sell() const = 0;
    virtual std::string Buy() const = 0;
    virtual std::string Total() const = 0;

    // Units of the short durations: "1 hrs 2 min", "1 ч 2 мин".
    virtual std::string HoursShort() const = 0;
    virtual std::string MinutesShort() const = 0;
    virtual std::string SecondsShort() const = 0;

    // The level-up panel: "Level {0}!", the heading of what it unlocks, and how to close it.
    virtual std::string LevelReached() const = 0;
    virtual std::string Unlocked() const = 0;
    virtual std::string TapToContinue() const = 0;

    // The house advertisements: the corner label, the two pitches, the countdowns ("{0}" is whole
    // seconds) and the close button.
    virtual std::string Advertisement() const = 0;
    virtual std::string RewardedAdPitch() const = 0;
    virtual std::string InterstitialAdPitch() const = 0;
    virtual std::string RewardIn() const = 0;
    virtual std::string ClosesIn() const = 0;
    virtual std::string CanCloseIn() const = 0;
    virtual std::string Close() const = 0;

    // What a load mended: "{0}" takes the parts, each with its count, joined by ", ".
    virtual std::string FarmRepaired() const = 0;
    // The browser keeps nothing of this game (no storage, blocked, full or failing).
    virtual std::string ProgressNotSaved() const = 0;
    virtual std::string BuildingsMoved(int count) const = 0;
    virtual std::string ValuesCorrected(int count) const = 0;
    virtual std::string ProductionsDropped(int count) const = 0;
    virtual std::string RecordsKept(int count) const = 0;

    // The first-time guide: one line per step ("{0}" in GuideRipeIn is the time left) and its skip
    // control. The goal line: "{0}" is the time till the slimes come, or a building's name; "{1}"
    // the level of the unlock.
    virtual std::string GuideOpenBuilder() const = 0;
    virtual std::string GuideBuyBed() const = 0;
    virtual std::string GuidePlaceBed() const = 0;
    virtual std::string GuideTapBed() const = 0;
    // The builder offers the next bed at once: the guide has it put away first.
    virtual std::string GuideEnoughBeds() const = 0;
    virtual std::string GuideDragCrop() const = 0;
    virtual std::string GuideRipeIn() const = 0;
    virtual std::string GuideHarvest() const = 0;
    virtual std::string GuideOpenStorage() const = 0;
    virtual std::string GuideTapCrop() const = 0;
    virtual std::string GuideTapSell() const = 0;
    virtual std::string GuideSkip() const = 0;
    virtual std::string GoalBuildTurret() const = 0;
    virtual std::string GoalCollect() const = 0;
    virtual std::string GoalStartGenerator() const = 0;
    virtual std::string GoalNextUnlock() const = 0;
    virtual std::string GoalPlantBed() const = 0;
    // The battle warnings: the title of both notifications, then the text of the one ten minutes
    // before a battle and of the one at its start.
    virtual std::string SlimesAreComing() const = 0;
    virtual std::string BattleInTenMinutes() const = 0;
    virtual std::string BattleHasBegun() const = 0;
    // The battle's result card: the headline won or lost, the slimes defeated of the wave ("{0}" of
    // "{1}"), the ruins ("{0}"), what the house lost (a heading, or the line when nothing was), and
    // the reward ("{0}" coins, "{1}" XP; a lost battle pays XP only).
    virtual std::string BattleWon() const = 0;
    virtual std::string BattleLost() const = 0;
    virtual std::string SlimesDefeated() const = 0;
    virtual std::string BuildingsDestroyed() const = 0;
    virtual std::string HouseLost() const = 0;
    virtual std::string HouseLostNothing() const = 0;
    virtual std::string BattleRewardCoinsXP() const = 0;
    virtual std::string BattleRewardXP() const = 0;
    // Newcomer texts: the day unit of long durations ("1 days 2 hrs"), the experience of a
    // collection ("+5 XP"), a count at its limit, and the lock badge of a kind that opens at a
    // later level ("At level 5").
    virtual std::string DaysShort() const = 0;
    virtual std::string Experience() const = 0;
    virtual std::string Max() const = 0;
    virtual std::string AtLevel() const = 0;

    // The text of the property named `key` (exact, case-sensitive), if there is one.
    std::optional<std::string> TextForKey(std::string_view key) const;
};

}  // namespace oatvale
