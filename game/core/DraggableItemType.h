#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oatvale {

// Every building kind. A placed building's object is named after its value. PigFarm, SheepFarm and Mill are never offered.
enum class DraggableItemType : int {
    MainHouse = 0,
    Bed = 1,
    AppleTree = 2,
    PearTree = 3,
    ChickenFarm = 4,
    CowFarm = 5,
    PigFarm = 6,
    SheepFarm = 7,
    DairyFactory = 8,
    FeedGenerator = 9,
    Kitchen = 10,
    Mill = 11,
    DrinksFactory = 12,
    Turret = 13
};

inline constexpr std::array<std::string_view, 14> kDraggableItemTypeNames = {"MainHouse", "Bed", "AppleTree", "PearTree", "ChickenFarm", "CowFarm", "PigFarm", "SheepFarm", "DairyFactory", "FeedGenerator", "Kitchen", "Mill", "DrinksFactory", "Turret"};

// The value's name; a value outside the enumeration prints as its number, so an error still says which.
inline std::string ToString(DraggableItemType value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(kDraggableItemTypeNames.size()) ? std::string(kDraggableItemTypeNames[static_cast<size_t>(i)])
                                                                : std::to_string(i);
}

inline std::optional<DraggableItemType> ParseDraggableItemType(std::string_view text) {
    for (size_t i = 0; i < kDraggableItemTypeNames.size(); ++i)
        if (kDraggableItemTypeNames[i] == text) return static_cast<DraggableItemType>(i);
    return std::nullopt;
}

inline bool IsDefined(DraggableItemType value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(kDraggableItemTypeNames.size());
}

}  // namespace oatvale
