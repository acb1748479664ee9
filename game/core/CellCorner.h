#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oatvale {

// A corner (or the centre) of a footprint on the grid.
enum class CellCorner : int {
    BottomLeft = 0,
    BottomRight = 1,
    TopLeft = 2,
    TopRight = 3,
    Center = 4
};

inline constexpr std::array<std::string_view, 5> kCellCornerNames = {"BottomLeft", "BottomRight", "TopLeft", "TopRight", "Center"};

// The value's name; a value outside the enumeration prints as its number, so an error still says which.
inline std::string ToString(CellCorner value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(kCellCornerNames.size()) ? std::string(kCellCornerNames[static_cast<size_t>(i)])
                                                                : std::to_string(i);
}

inline std::optional<CellCorner> ParseCellCorner(std::string_view text) {
    for (size_t i = 0; i < kCellCornerNames.size(); ++i)
        if (kCellCornerNames[i] == text) return static_cast<CellCorner>(i);
    return std::nullopt;
}

inline bool IsDefined(CellCorner value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(kCellCornerNames.size());
}

}  // namespace oatvale
