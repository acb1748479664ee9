#pragma once
#include "game/services/IStringCollection.h"

namespace oatvale {

// Russian texts.
class RussianStringCollection : public IStringCollection {
public:
    std::string TimeTillBattle() const override;
    std::string BattleStartsIn() const override;
    std::string BattleInProgress() const override;
    std::string Bed() const override;
    std::string AppleTree() const override;
    std::string PearTree() const override;
    std::string ChickenFarm() const override;
    std::string CowFarm() const override;
    std::string DairyFactory() const override;
    std::string FeedGenerator() const override;
    std::string Kitchen() const override;
    std::string DrinksFactory() const override;
    std::string Turret() const override;
    std::string Gardening() const override;
    std::string Farms() const override;
    std::string Other() const override;
    std::string Defense() const override;
    std::string Corn() const override;
    std::string Potato() const override;
    std::string Wheat() const override;
    std::string Carrot() const override;
    std::string Egg() const override;
    std::string Milk() const override;
    std::string Apple() const override;
    std::string Pear() const override;
    std::string CowFeed() const override;
    std::string ChickenFeed() const override;
    std::string ApplePie() const override;
    std::string PearPie() const override;
    std::string Bread() const override;
    std::string AppleJuice() const override;
    std::string PearJuice() const override;
    std::string SourCream() const override;
    std::string Butter() const override;
    std::string Cheese() const override;
    std::string Soup() const override;
    std::string SoupWithSourCream() const override;
    std::string Storage() const override;
    std::string Improve() const override;
    std::string Or() const override;
    std::string WatchAd() const override;
    std::string TimeToCollect() const override;
    std::string IsReadyCollectIt() const override;
    std::string Sell() const override;
    std::string Buy() const override;
    std::string Total() const override;
    std::string HoursShort() const override;
    std::string MinutesShort() const override;
    std::string SecondsShort() const override;
    std::string LevelReached() const override;
    std::string Unlocked() const override;
    std::string TapToContinue() const override;
    std::string Advertisement() const override;
    std::string RewardedAdPitch() const override;
    std::string InterstitialAdPitch() const override;
    std::string RewardIn() const override;
    std::string ClosesIn() const override;
    std::string CanCloseIn() const override;
    std::string Close() const override;
    std::string FarmRepaired() const override;
    std::string ProgressNotSaved() const override;
    std::string BuildingsMoved(int count) const override;
    std::string ValuesCorrected(int count) const override;
    std::string ProductionsDropped(int count) const override;
    std::string RecordsKept(int count) const override;
    std::string GuideOpenBuilder() const override;
    std::string GuideBuyBed() const override;
    std::string GuidePlaceBed() const override;
    std::string GuideTapBed() const override;
    std::string GuideEnoughBeds() const override;
    std::string GuideDragCrop() const override;
    std::string GuideRipeIn() const override;
    std::string GuideHarvest() const override;
    std::string GuideOpenStorage() const override;
    std::string GuideTapCrop() const override;
    std::string GuideTapSell() const override;
    std::string GuideSkip() const override;
    std::string GoalBuildTurret() const override;
    std::string GoalCollect() const override;
    std::string GoalStartGenerator() const override;
    std::string GoalNextUnlock() const override;
    std::string GoalPlantBed() const override;
    std::string SlimesAreComing() const override;
    std::string BattleInTenMinutes() const override;
    std::string BattleHasBegun() const override;
    std::string BattleWon() const override;
    std::string BattleLost() const override;
    std::string SlimesDefeated() const override;
    std::string BuildingsDestroyed() const override;
    std::string HouseLost() const override;
    std::string HouseLostNothing() const override;
    std::string BattleRewardCoinsXP() const override;
    std::string BattleRewardXP() const override;
    std::string DaysShort() const override;
    std::string Experience() const override;
    std::string Max() const override;
    std::string AtLevel() const override;
};

}  // namespace oatvale
