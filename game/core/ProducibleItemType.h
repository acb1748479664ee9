#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oatvale {

// Every item that can be produced. The value name is the inventory key and the text key.
enum class ProducibleItemType : int {
    Corn = 0,
    Potato = 1,
    Wheat = 2,
    Carrot = 3,
    Egg = 4,
    Milk = 5,
    Apple = 6,
    Pear = 7,
    CowFeed = 8,
    ChickenFeed = 9,
    ApplePie = 10,
    PearPie = 11,
    Bread = 12,
    AppleJuice = 13,
    PearJuice = 14,
    SourCream = 15,
    Butter = 16,
    Cheese = 17,
    Soup = 18,
    SoupWithSourCream = 19
};

inline constexpr std::array<std::string_view, 20> kProducibleItemTypeNames = {"Corn", "Potato", "Wheat", "Carrot", "Egg", "Milk", "Apple", "Pear", "CowFeed", "ChickenFeed", "ApplePie", "PearPie", "Bread", "AppleJuice", "PearJuice", "SourCream", "Butter", "Cheese", "Soup", "SoupWithSourCream"};

// The value's name; a value outside the enumeration prints as its number, so an error still says which.
inline std::string ToString(ProducibleItemType value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(kProducibleItemTypeNames.size()) ? std::string(kProducibleItemTypeNames[static_cast<size_t>(i)])
                                                                : std::to_string(i);
}

inline std::optional<ProducibleItemType> ParseProducibleItemType(std::string_view text) {
    for (size_t i = 0; i < kProducibleItemTypeNames.size(); ++i)
        if (kProducibleItemTypeNames[i] == text) return static_cast<ProducibleItemType>(i);
    return std::nullopt;
}

inline bool IsDefined(ProducibleItemType value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(kProducibleItemTypeNames.size());
}

}  // namespace oatvale
