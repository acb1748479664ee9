/*
 * Holds the player's XP and coins and derives the level from the XP. Gains and payments go through
 * UpdateXPAmount and UpdateCoinsAmount, which check the sum, store it, call the panel callback if
 * one is set and report the farm as changed. Buying and selling also move units in the inventory
 * manager. A level change caused by new XP ends in onLevelUp, provided the game data is loaded.
 */
#include "game/economy/PlayerManager.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "game/catalogue/DraggableImprovementsLookup.h"
#include "game/catalogue/LevelHelper.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/core/GameSession.h"
#include "game/core/PlacedBuildings.h"
#include "game/economy/InventoryManager.h"
#include "game/services/Analytics.h"

namespace oatvale {

namespace {

// Sums and products of coins and XP in int would wrap around silently; refuse them instead.
int CheckedInt(int64_t value, const char* what) {
    // Callers must do their arithmetic in int64_t before the call; a sum already wrapped in int
    // would pass this check.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw std::runtime_error(fmt::format("{0} out of range: {1}", what, value));
    return static_cast<int>(value);
}

}  // namespace

// Gives level a value from the start, since SetXPAmount and DumpState dereference it without a
// null check.
PlayerManager::PlayerManager() { SetXPAmount(0); }

bool PlayerManager::IsGameDataLoaded() { return GetGameManager().GameDataLoaded(); }

int PlayerManager::GetCurrentNumberOfItems(DraggableItemType type) {
    return GetPlacedBuildings().GetCurrentNumberOfItems(type);
}

void PlayerManager::SetXPAmount(int value) {
    // -1: no level yet (the first XP the game is handed), which is no level-up.
    const int previousLevelNumber = level ? level->LevelNumber : -1;
    xpAmount = value;
    // The level is replaced before listeners run, so they already see the new XP and level.
    level = LevelHelper::GetLevelFromXP(value, level);
    const int newLevelNumber = level->LevelNumber;
    // The order matters: with no previous level the test stops early, so the constructor never
    // looks for a game manager. Going from level 2 straight to 5 raises one level-up, with 5.
    if (previousLevelNumber >= 0 && newLevelNumber >= 1 && newLevelNumber != previousLevelNumber && IsGameDataLoaded())
        OnLevelUp(newLevelNumber);
}

void PlayerManager::OnLevelUp(int newLevelNumber) {
    if (holdCelebration) heldLevelUp = newLevelNumber;
    onLevelUp.Invoke(newLevelNumber, !holdCelebration);
}

void PlayerManager::OnProducibleCollected(const ProducibleItem& producibleItem) {
    UpdateXPAmount(producibleItem.XPForCollection);
}

void PlayerManager::UpdateXPAmount(int amountToAdd) {
    // Level-up listeners run inside this call, before the XP panel is refreshed. An out-of-range
    // sum throws before anything is stored.
    SetXPAmount(CheckedInt(int64_t{xpAmount} + amountToAdd, "XP"));
    if (updateXPPanel) updateXPPanel();
    NotifyFarmChanged();
}

void PlayerManager::UpdateCoinsAmount(int amountToAdd) {
    coinsAmount = CheckedInt(int64_t{coinsAmount} + amountToAdd, "Coins");
    if (updateCoinsPanel) updateCoinsPanel(coinsAmount);
    NotifyFarmChanged();
}

// Returns the level whose celebration was held back, or 0 if the XP brought none. If the reward
// lifts the player from level 3 to 4, listeners get (4, false) and the caller gets 4 to celebrate
// later.
int PlayerManager::GrantBattleReward(int coins, int xp) {
    if (coins != 0) UpdateCoinsAmount(coins);
    // Cleared first, so a level held by an earlier battle is not returned again.
    heldLevelUp = 0;
    holdCelebration = true;
    try {
        if (xp != 0) UpdateXPAmount(xp);
    } catch (...) {
        // Without this reset, a throwing listener or an XP overflow would leave later level-ups
        // held back too.
        holdCelebration = false;
        throw;
    }
    holdCelebration = false;
    return heldLevelUp;
}

void PlayerManager::OnDraggableBought(DraggableItemType type) {
    // The count already includes the building just placed, so the first one costs index 0.
    const int index = GetCurrentNumberOfItems(type) - 1;
    // For the third building of a kind the count is 3, so the price at index 2 is taken off.
    UpdateCoinsAmount(-PlaceableItemsAllowance::GetCost(type, index));
}

void PlayerManager::OnDraggableImproved(DraggableItemType type, int toLevel, bool fromWatchAd) {
    if (!DraggableImprovementsLookup::AreImprovementsAllowed(type))
        throw std::runtime_error(fmt::format("Improvements not allowed for {0}", ToString(type)));
    // Paying already reports the farm as changed through UpdateCoinsAmount, so only the free path
    // has to do it itself.
    if (!fromWatchAd) UpdateCoinsAmount(-DraggableImprovementsLookup::GetPriceToImproveToLevel(type, toLevel));
    else NotifyFarmChanged();  // the building's new level, which cost nothing
    const std::string name = ToString(type);
    Analytics::LogEvent("item_improved", {{"item_name_to_level", fmt::format("{0} - {1}", name, toLevel)},
                                          {"item_improved_name", name},
                                          {"item_improved_to_level", std::to_string(toLevel)},
                                          {"item_improved_from_ad", fromWatchAd ? "True" : "False"}});
}

void PlayerManager::SellItems(const InventoryItemBase& inventoryItem, int numberOfItemsSold) {
    const std::string key = inventoryItem.GetItemType();
    InventoryManager& inventory = GetInventoryManager();
    // Also proves the key exists, as an unknown one throws here, before coins are touched.
    const int held = inventory.GetNumberOfItems(key);
    if (held < numberOfItemsSold)
        throw std::runtime_error(
            fmt::format("Cannot sell {0} {1}, as there are only {2} in the inventory", numberOfItemsSold, key, held));
    const int earned = CheckedInt(int64_t{numberOfItemsSold} * inventoryItem.CoinsToSell, "Coins");
    // The result is dropped; the call only makes an overflowing balance throw before the sale
    // changes anything.
    CheckedInt(int64_t{coinsAmount} + earned, "Coins");
    UpdateCoinsAmount(earned);
    inventory.DecreaseNumberOfItems(key, numberOfItemsSold);
    Analytics::LogEvent(Analytics::EventSpendVirtualCurrency, {{Analytics::ParameterItemName, key},
                                                               {Analytics::ParameterValue, earned},
                                                               {Analytics::ParameterVirtualCurrencyName, "Coins"}});
}

// Returns false, with nothing changed, when the coins do not suffice; an unknown key or an
// overflow throws instead. Buying 4 units at 5 coins with 50 in hand leaves 30.
bool PlayerManager::BuyItems(const InventoryItemBase& inventoryItem, int numberToBuy) {
    const int64_t cost = int64_t{numberToBuy} * inventoryItem.CoinsToBuy;
    if (cost >= coinsAmount) return false;
    const std::string key = inventoryItem.GetItemType();
    // Check the key and the new count before paying: coins and units change together or not at all.
    const int held = GetInventoryManager().GetNumberOfItems(key);
    CheckedInt(int64_t{held} + numberToBuy, "Inventory count");
    UpdateCoinsAmount(CheckedInt(-cost, "Coins"));
    GetInventoryManager().IncreaseNumberOfItems(key, numberToBuy);
    return true;
}

std::shared_ptr<PlayerProgress> PlayerManager::SavePlayerProgress() const {
    auto progress = std::make_shared<PlayerProgress>();
    // The level is not saved, because loading works it out again from the XP.
    progress->XPAmount = xpAmount;
    progress->CoinsAmount = coinsAmount;
    return progress;
}

void PlayerManager::LoadPlayerProgress(const PlayerProgress& playerProgress) {
    SetXPAmount(playerProgress.XPAmount);
    // Set directly, so a load neither calls the coins panel nor reports the farm as changed.
    coinsAmount = playerProgress.CoinsAmount;
}

nlohmann::json PlayerManager::DumpState() const {
    return {{"XPAmount", xpAmount}, {"Level", level->LevelNumber}, {"CoinsAmount", coinsAmount}};
}

}  // namespace oatvale
