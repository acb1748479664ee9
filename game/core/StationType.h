#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oatvale {

// Kinds of animal farm.
enum class StationType : int {
    ChickenFarm = 0,
    CowFarm = 1,
    PigFarm = 2,
    SheepFarm = 3
};

inline constexpr std::array<std::string_view, 4> kStationTypeNames = {"ChickenFarm", "CowFarm", "PigFarm", "SheepFarm"};

// The value's name; a value outside the enumeration prints as its number, so an error still says which.
inline std::string ToString(StationType value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(kStationTypeNames.size()) ? std::string(kStationTypeNames[static_cast<size_t>(i)])
                                                                : std::to_string(i);
}

inline std::optional<StationType> ParseStationType(std::string_view text) {
    for (size_t i = 0; i < kStationTypeNames.size(); ++i)
        if (kStationTypeNames[i] == text) return static_cast<StationType>(i);
    return std::nullopt;
}

inline bool IsDefined(StationType value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(kStationTypeNames.size());
}

}  // namespace oatvale
