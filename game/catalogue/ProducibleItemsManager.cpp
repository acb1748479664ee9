/*
 * Holds the scene's own copy of the item catalogue and answers lookups in it by kind. The group
 * lookups first test the kind against a fixed list and then share the general search, so a kind
 * can fail either for being outside the group or for having no entry. Changes to this copy leave
 * the shared embedded catalogue as it was.
 */
#include "game/catalogue/ProducibleItemsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "game/catalogue/ProducibleCatalogue.h"

namespace oatvale {

using T = ProducibleItemType;

// After a failed load the list stays empty, so GetProducibleItem throws for every kind until
// SetProducibleItems or the live list supplies entries.
ProducibleItemsManager::ProducibleItemsManager() {
    try {
        producibleItems = ProducibleCatalogue::Embedded();
    } catch (const std::exception& e) {
        // The data file is checked by the tests; if it is broken anyway, say so and go on empty.
        engine::Log::Error(fmt::format("The item catalogue cannot be read: {0}", e.what()));
    }
}

// A linear search that returns a reference into producibleItems. Replacing the catalogue, or
// adding and removing entries through the live list, can leave that reference dangling, so it
// should not be kept across such changes.
const ProducibleItem& ProducibleItemsManager::GetProducibleItem(ProducibleItemType ingredientItemType) const {
    for (const ProducibleItem& item : producibleItems)
        if (item.ProducibleType == ingredientItemType) return item;
    throw std::runtime_error(fmt::format("No catalogue entry for producible type - {0}", ToString(ingredientItemType)));
}

// The group test comes first, so asking for Egg here reports an unsupported type even though the
// catalogue may well have an Egg entry.
const ProducibleItem& ProducibleItemsManager::GetBedProducibleItem(ProducibleItemType producibleItemType) const {
    if (!Contains(GetAllBedProducibleEnums(), producibleItemType)) ThrowUnsupportedTypeException(producibleItemType);
    return GetProducibleItem(producibleItemType);
}

const ProducibleItem& ProducibleItemsManager::GetAnimalProducibleItem(ProducibleItemType producibleItemType) const {
    if (!Contains(GetAllAnimalProducibleEnums(), producibleItemType)) ThrowUnsupportedTypeException(producibleItemType);
    return GetProducibleItem(producibleItemType);
}

const ProducibleItem& ProducibleItemsManager::GetTreeProducibleItem(ProducibleItemType producibleItemType) const {
    if (!Contains(GetAllTreeProducibleEnums(), producibleItemType)) ThrowUnsupportedTypeException(producibleItemType);
    return GetProducibleItem(producibleItemType);
}

std::vector<ProducibleItemType> ProducibleItemsManager::GetAllBedProducibleEnums() {
    return {T::Corn, T::Carrot, T::Potato, T::Wheat};
}
std::vector<ProducibleItemType> ProducibleItemsManager::GetAllAnimalProducibleEnums() { return {T::Egg, T::Milk}; }
std::vector<ProducibleItemType> ProducibleItemsManager::GetAllTreeProducibleEnums() { return {T::Apple, T::Pear}; }
std::vector<ProducibleItemType> ProducibleItemsManager::GetAnimalFeedEnums() { return {T::CowFeed, T::ChickenFeed}; }

// Relies on the numeric enum values: the four plants must keep 0 to 3, and renumbering
// ProducibleItemType would break this test without a compile error.
bool ProducibleItemsManager::IsPlant(ProducibleItemType itemType) {
    const int value = static_cast<int>(itemType);
    return value >= 0 && value <= 3;
}

nlohmann::json ProducibleItemsManager::DumpState() const {
    // Starts as an explicit array so that an empty catalogue dumps as [] and not as null. Sprite
    // and template names are left out.
    nlohmann::json out = nlohmann::json::array();
    for (const ProducibleItem& item : producibleItems) {
        out.push_back({{"ProducibleType", item.GetItemType()},
                       {"TimeToProduce", item.TimeToProduce},
                       {"CoinsToSell", item.CoinsToSell},
                       {"CoinsToBuy", item.CoinsToBuy},
                       {"IncreaseOnCollection", item.IncreaseOnCollection},
                       {"XPForCollection", item.XPForCollection}});
    }
    return out;
}

void ProducibleItemsManager::ThrowUnsupportedTypeException(ProducibleItemType type) {
    throw std::runtime_error(fmt::format("Unsupported producible type - {0}", ToString(type)));
}

bool ProducibleItemsManager::Contains(const std::vector<ProducibleItemType>& group, ProducibleItemType type) {
    return std::find(group.begin(), group.end(), type) != group.end();
}

}  // namespace oatvale
