#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Template.h"
#include "game/catalogue/ProducibleItem.h"
#include "game/core/FarmBehaviour.h"

namespace oatvale {

// Scene-wide catalogue of producible items with the fixed groupings of what beds, animals and
// trees produce. Lookups return the first entry of the kind, in catalogue order.
class ProducibleItemsManager : public FarmBehaviour {
public:
    // Starts with the catalogue compiled in from content/catalogue.json.
    ProducibleItemsManager();

    // The ready marker shown over a building whose item is ready.
    const engine::Template* ProducibleReadyPanel = nullptr;

    // Throws when no entry has the kind.
    const ProducibleItem& GetProducibleItem(ProducibleItemType ingredientItemType) const;
    // As GetProducibleItem, after "Unsupported producible type - {0}" for kinds outside the group.
    const ProducibleItem& GetBedProducibleItem(ProducibleItemType producibleItemType) const;
    const ProducibleItem& GetAnimalProducibleItem(ProducibleItemType producibleItemType) const;
    const ProducibleItem& GetTreeProducibleItem(ProducibleItemType producibleItemType) const;

    // New arrays on every call, in this fixed order.
    static std::vector<ProducibleItemType> GetAllBedProducibleEnums();     // Corn, Carrot, Potato, Wheat
    static std::vector<ProducibleItemType> GetAllAnimalProducibleEnums();  // Egg, Milk
    static std::vector<ProducibleItemType> GetAllTreeProducibleEnums();    // Apple, Pear
    static std::vector<ProducibleItemType> GetAnimalFeedEnums();           // CowFeed, ChickenFeed

    // The catalogue itself, live.
    std::vector<ProducibleItem>& GetAllProducibleItems() { return producibleItems; }
    const std::vector<ProducibleItem>& GetAllProducibleItems() const { return producibleItems; }
    // Replaces the catalogue (scene set-up and tests).
    void SetProducibleItems(std::vector<ProducibleItem> items) { producibleItems = std::move(items); }

    // Corn, Potato, Wheat and Carrot (values 0 to 3).
    static bool IsPlant(ProducibleItemType itemType);

    // The "catalogue" section of the state dump.
    nlohmann::json DumpState() const;

private:
    [[noreturn]] static void ThrowUnsupportedTypeException(ProducibleItemType type);
    static bool Contains(const std::vector<ProducibleItemType>& group, ProducibleItemType type);

    std::vector<ProducibleItem> producibleItems;
};

}  // namespace oatvale
