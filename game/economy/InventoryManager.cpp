/*
 * Keeps one count per item key in an ordered map that the rest of the game reads, changes, saves
 * and loads. An increase or decrease first finds the key, then works out the new amount in 64
 * bits, and writes it only once the range checks have passed. After the write it reports the farm
 * as changed, whereas loading sets counts without such a report.
 */
#include "game/economy/InventoryManager.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "game/catalogue/ProducibleItemsManager.h"

namespace oatvale {

namespace {

[[noreturn]] void ThrowMissingKey(const std::string& key) {
    throw std::runtime_error("Item " + key + " does not present in the inventory");
}

}  // namespace

// Leaves existing counts alone: if a load has already put 7 under a key, try_emplace keeps the 7
// rather than resetting it to 0.
void InventoryManager::Start() {
    for (const ProducibleItem& item : GetProducibleItemsManager().GetAllProducibleItems())
        inventory.try_emplace(item.GetItemType(), 0);
}

// Returns a reference into the map, so callers change the stored count in place. An unknown key
// throws, where operator[] would quietly create it.
int& InventoryManager::Count(const std::string& item) {
    const auto it = inventory.find(item);
    if (it == inventory.end()) ThrowMissingKey(item);
    return it->second;
}

int InventoryManager::GetNumberOfItems(const std::string& item) const {
    const auto it = inventory.find(item);
    if (it == inventory.end()) ThrowMissingKey(item);
    return it->second;
}

void InventoryManager::IncreaseNumberOfItems(const std::string& itemType, int increaseByNumber) {
    int& count = Count(itemType);
    // Widening one operand first makes the whole sum 64-bit, so it cannot wrap before the check.
    const int64_t newAmount = int64_t{count} + increaseByNumber;
    // A count past the int range would wrap around; refuse instead.
    if (newAmount > std::numeric_limits<int>::max() || newAmount < std::numeric_limits<int>::min())
        throw std::runtime_error(fmt::format("Number of {0} would overflow: {1} + {2}", itemType, count, increaseByNumber));
    count = static_cast<int>(newAmount);
    NotifyFarmChanged();
}

void InventoryManager::DecreaseNumberOfItems(const std::string& item, int decreaseByNumber) {
    int& count = Count(item);
    const int64_t newAmount = int64_t{count} - decreaseByNumber;
    if (newAmount < 0)
        throw std::runtime_error(
            fmt::format("Negative number after decreasing {0} => was {1}, newAmount = {2}", item, count, newAmount));
    // Reached only through a negative decrease, which raises the count: 5 - (-3) gives 8.
    if (newAmount > std::numeric_limits<int>::max())
        throw std::runtime_error(fmt::format("Number of {0} would overflow: {1} - {2}", item, count, decreaseByNumber));
    count = static_cast<int>(newAmount);
    NotifyFarmChanged();
}

std::shared_ptr<InventorySaveData> InventoryManager::SaveInventory() const {
    auto data = std::make_shared<InventorySaveData>();
    // An empty inventory is thus saved as an empty list, not as an absent one.
    data->InventoryItemsSaveData.emplace();
    for (const auto& [key, value] : inventory) {
        auto item = std::make_shared<InventoryItemSaveData>();
        item->Key = key;
        item->Value = value;
        data->InventoryItemsSaveData->push_back(std::move(item));
    }
    return data;
}

void InventoryManager::LoadInventory(const RecordList<InventoryItemSaveData>& items) {
    if (!items) return;
    for (const auto& item : *items)
        if (item) inventory[item->Key] = item->Value;
}

nlohmann::json InventoryManager::DumpState() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : inventory) out[key] = value;
    return out;
}

}  // namespace oatvale
