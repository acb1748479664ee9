/*
 * Finds a language text by its key, for callers that hold a name instead of knowing which method
 * to call. A fixed table pairs each key with a pointer to a virtual method of the interface, so
 * one table serves every language and the object it is called on decides the wording.
 */
#include "game/services/IStringCollection.h"

#include <array>
#include <utility>

namespace oatvale {

std::optional<std::string> IStringCollection::TextForKey(std::string_view key) const {
    using Property = std::string (IStringCollection::*)() const;
    // The size must equal the number of rows. More rows than 43 do not compile, while a size
    // larger than the rows would leave entries with an empty name and a null method pointer, which
    // an empty key would match and call. A new text that needs lookup takes a row here and a
    // higher count.
    static constexpr std::array<std::pair<std::string_view, Property>, 43> kProperties = {{
        {"TimeTillBattle", &IStringCollection::TimeTillBattle},
        {"BattleStartsIn", &IStringCollection::BattleStartsIn},
        {"BattleInProgress", &IStringCollection::BattleInProgress},
        {"Bed", &IStringCollection::Bed},
        {"AppleTree", &IStringCollection::AppleTree},
        {"PearTree", &IStringCollection::PearTree},
        {"ChickenFarm", &IStringCollection::ChickenFarm},
        {"CowFarm", &IStringCollection::CowFarm},
        {"DairyFactory", &IStringCollection::DairyFactory},
        {"FeedGenerator", &IStringCollection::FeedGenerator},
        {"Kitchen", &IStringCollection::Kitchen},
        {"DrinksFactory", &IStringCollection::DrinksFactory},
        {"Turret", &IStringCollection::Turret},
        {"Gardening", &IStringCollection::Gardening},
        {"Farms", &IStringCollection::Farms},
        {"Other", &IStringCollection::Other},
        {"Defense", &IStringCollection::Defense},
        {"Corn", &IStringCollection::Corn},
        {"Potato", &IStringCollection::Potato},
        {"Wheat", &IStringCollection::Wheat},
        {"Carrot", &IStringCollection::Carrot},
        {"Egg", &IStringCollection::Egg},
        {"Milk", &IStringCollection::Milk},
        {"Apple", &IStringCollection::Apple},
        {"Pear", &IStringCollection::Pear},
        {"CowFeed", &IStringCollection::CowFeed},
        {"ChickenFeed", &IStringCollection::ChickenFeed},
        {"ApplePie", &IStringCollection::ApplePie},
        {"PearPie", &IStringCollection::PearPie},
        {"Bread", &IStringCollection::Bread},
        {"AppleJuice", &IStringCollection::AppleJuice},
        {"PearJuice", &IStringCollection::PearJuice},
        {"SourCream", &IStringCollection::SourCream},
        {"Butter", &IStringCollection::Butter},
        {"Cheese", &IStringCollection::Cheese},
        {"Soup", &IStringCollection::Soup},
        {"SoupWithSourCream", &IStringCollection::SoupWithSourCream},
        {"Storage", &IStringCollection::Storage},
        {"Improve", &IStringCollection::Improve},
        {"Or", &IStringCollection::Or},
        {"WatchAd", &IStringCollection::WatchAd},
        {"TimeToCollect", &IStringCollection::TimeToCollect},
        {"IsReadyCollectIt", &IStringCollection::IsReadyCollectIt}}};
    // A plain scan in table order that stops at the first match. The call through the pointer is
    // virtual, so "Bed" runs the override of the actual collection.
    for (const auto& [name, property] : kProperties)
        if (name == key) return (this->*property)();
    // Reached for "bed", since case counts, and for texts without a row, such as "Total".
    return std::nullopt;
}

}  // namespace oatvale
