#pragma once
#include "game/core/ProducibleItemType.h"

namespace oatvale {

// One ingredient of a recipe and how many of it one cooking uses.
struct Ingredient {
    Ingredient(ProducibleItemType itemType, int amountNeeded) : ItemType(itemType), AmountNeeded(amountNeeded) {}

    ProducibleItemType ItemType;
    int AmountNeeded;

    bool operator==(const Ingredient&) const = default;
};

}  // namespace oatvale
