#pragma once
#include <vector>

#include "game/catalogue/Ingredient.h"

namespace oatvale {

// What one cooking of a generator uses and makes; time, yield and XP come from the result's
// catalogue entry.
struct Recipe {
    Recipe(std::vector<Ingredient> ingredients, ProducibleItemType resultItemType)
        : Ingredients(std::move(ingredients)), ResultItemType(resultItemType) {}

    std::vector<Ingredient> Ingredients;
    ProducibleItemType ResultItemType;

    bool operator==(const Recipe&) const = default;
};

}  // namespace oatvale
