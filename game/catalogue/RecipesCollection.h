#pragma once
#include <vector>

#include "game/catalogue/Recipe.h"

namespace oatvale {

// The fixed recipe list of each generator kind. Every call builds new recipes, so callers may
// change what they get.
class RecipesCollection {
public:
    static std::vector<Recipe> GetCattleFeedRecipes();
    static std::vector<Recipe> GetKitchenRecipes();
    static std::vector<Recipe> GetDrinksRecipes();
    static std::vector<Recipe> GetDairyRecipes();

private:
    static Recipe GetCowFeedRecipe();
    static Recipe GetChickenFeedRecipe();
    static Recipe GetBreadRecipe();
    static Recipe GetApplePieRecipe();
    static Recipe GetPearPieRecipe();
    static Recipe GetSoupRecipe();
    static Recipe GetSoupWithSourCreamRecipe();
    static Recipe GetAppleJuiceRecipe();
    static Recipe GetPearJuiceRecipe();
    static Recipe GetSourCreamRecipe();
    static Recipe GetButterRecipe();
    static Recipe GetCheeseRecipe();
};

}  // namespace oatvale
