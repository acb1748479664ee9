#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oatvale {

// Kinds of generator.
enum class GeneratorTypes : int {
    Feed = 0,
    Kitchen = 1,
    Drink = 2,
    DairyFactory = 3
};

// Must keep the order of the enum, without gaps: its length is also the range check in ToString
// and IsDefined.
inline constexpr std::array<std::string_view, 4> kGeneratorTypesNames = {"Feed", "Kitchen", "Drink", "DairyFactory"};

// The value's name; a value outside the enumeration prints as its number, so an error still says which.
inline std::string ToString(GeneratorTypes value) {
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(kGeneratorTypesNames.size()) ? std::string(kGeneratorTypesNames[static_cast<size_t>(i)])
                                                                : std::to_string(i);
}

// Matches the exact spelling: "Kitchen" gives Kitchen, while "kitchen" or a number printed by
// ToString gives nothing.
inline std::optional<GeneratorTypes> ParseGeneratorTypes(std::string_view text) {
    for (size_t i = 0; i < kGeneratorTypesNames.size(); ++i)
        if (kGeneratorTypesNames[i] == text) return static_cast<GeneratorTypes>(i);
    return std::nullopt;
}

inline bool IsDefined(GeneratorTypes value) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(kGeneratorTypesNames.size());
}

}  // namespace oatvale
