#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/catalogue/Level.h"
#include "game/catalogue/ProducibleItem.h"
#include "game/core/DraggableItemType.h"
#include "game/core/FarmBehaviour.h"
#include "game/core/OnLevelUpEvent.h"
#include "game/catalogue/InventoryItemBase.h"
#include "game/save/PlayerProgress.h"

namespace oatvale {

// Scene-wide player progress: XP and the level that follows from it, and coins. Credits XP for
// collections, pays for buildings and improvements, trades inventory items for coins and raises
// onLevelUp, whose listeners are the level-up effects (LevelUpEffects).
class PlayerManager : public FarmBehaviour {
public:
    PlayerManager();

    int XPAmount() const { return xpAmount; }
    const oatvale::Level& Level() const { return *level; }
    int CoinsAmount() const { return coinsAmount; }

    void OnProducibleCollected(const ProducibleItem& producibleItem);
    void UpdateXPAmount(int amountToAdd);
    // Pays for the building just placed and counted; the caller has checked the balance.
    void OnDraggableBought(DraggableItemType type);
    // After the building's level was raised to toLevel; free when earned by watching an ad.
    // Throws "Improvements not allowed for {0}" for kinds without improvements.
    void OnDraggableImproved(DraggableItemType type, int toLevel, bool fromWatchAd);
    // Throws "Cannot sell {0} {1}, as there are only {2} in the inventory" when too few are held.
    void SellItems(const InventoryItemBase& inventoryItem, int numberOfItemsSold);
    // Buying needs strictly more coins than the cost; otherwise false and nothing changes.
    bool BuyItems(const InventoryItemBase& inventoryItem, int numberToBuy);

    // A battle's reward: the coins, then the XP. Answers the level the XP raised the player to (0
    // when none); its celebration is held back for the result card to open once it is closed.
    int GrantBattleReward(int coins, int xp);

    std::shared_ptr<PlayerProgress> SavePlayerProgress() const;
    // Restores XP (the level follows, with no level-up effects while loading) and coins.
    void LoadPlayerProgress(const PlayerProgress& playerProgress);

    // The "player" section of the state dump.
    nlohmann::json DumpState() const;

    // Connections to the HUD's stats panel, made by the panel when it starts; unconnected ones do
    // nothing, so a scene without a HUD still counts XP and coins.
    std::function<void()> updateXPPanel;
    std::function<void(int newAmount)> updateCoinsPanel;

    OnLevelUpEvent onLevelUp;

protected:
    // The rest of the game: the game and grid managers; tests replace them.
    virtual bool IsGameDataLoaded();
    virtual int GetCurrentNumberOfItems(DraggableItemType type);

private:
    // The one way XP changes: stores it, recomputes the level and reacts to a level-up.
    void SetXPAmount(int value);
    void OnLevelUp(int newLevelNumber);
    void UpdateCoinsAmount(int amountToAdd);

    int xpAmount = 0;
    std::optional<oatvale::Level> level;
    int coinsAmount = 1150;
    bool holdCelebration = false;
    int heldLevelUp = 0;
};

}  // namespace oatvale
