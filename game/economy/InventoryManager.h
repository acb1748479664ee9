#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/FarmBehaviour.h"
#include "game/save/InventorySaveData.h"

namespace oatvale {

// Scene-wide counts of the items the player holds, keyed by item kind name. From the first tick on
// every catalogue kind has a key. Unknown keys and counts below zero are programming errors and
// throw; nothing changes then.
class InventoryManager : public FarmBehaviour {
public:
    int GetNumberOfItems(const std::string& item) const;
    // Adds to an existing key (a negative amount lowers it without the below-zero check).
    void IncreaseNumberOfItems(const std::string& itemType, int increaseByNumber);
    // Subtracts from an existing key; refuses to go below 0.
    void DecreaseNumberOfItems(const std::string& item, int decreaseByNumber);
    // The map itself, live.
    std::map<std::string, int>& GetInventory() { return inventory; }
    const std::map<std::string, int>& GetInventory() const { return inventory; }

    std::shared_ptr<InventorySaveData> SaveInventory() const;
    // Sets every listed key (adding unknown ones); keys not listed keep their counts. Absent
    // entries carry nothing and are skipped.
    void LoadInventory(const RecordList<InventoryItemSaveData>& items);

    // The "inventory" section of the state dump.
    nlohmann::json DumpState() const;

protected:
    // Adds a zero count for every catalogue kind not yet present.
    void Start() override;

private:
    int& Count(const std::string& item);

    std::map<std::string, int> inventory;
};

}  // namespace oatvale
