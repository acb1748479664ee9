/*
 * Builds the recipe lists of the four generator kinds from one small function per recipe, so
 * ingredients and amounts are each stated once. The order inside a list is the order callers
 * receive. Some results feed other recipes: sour cream from the dairy list is an ingredient in the
 * kitchen list.
 */
#include "game/catalogue/RecipesCollection.h"

namespace oatvale {

using T = ProducibleItemType;

std::vector<Recipe> RecipesCollection::GetCattleFeedRecipes() { return {GetCowFeedRecipe(), GetChickenFeedRecipe()}; }

std::vector<Recipe> RecipesCollection::GetKitchenRecipes() {
    return {GetBreadRecipe(), GetApplePieRecipe(), GetPearPieRecipe(), GetSoupRecipe(), GetSoupWithSourCreamRecipe()};
}

std::vector<Recipe> RecipesCollection::GetDrinksRecipes() { return {GetAppleJuiceRecipe(), GetPearJuiceRecipe()}; }

std::vector<Recipe> RecipesCollection::GetDairyRecipes() {
    return {GetSourCreamRecipe(), GetButterRecipe(), GetCheeseRecipe()};
}

// Each inner pair is an item kind and the amount one cooking uses, and the last argument is the
// result: 2 Corn and 3 Wheat make CowFeed.
Recipe RecipesCollection::GetCowFeedRecipe() { return Recipe({{T::Corn, 2}, {T::Wheat, 3}}, T::CowFeed); }
Recipe RecipesCollection::GetChickenFeedRecipe() { return Recipe({{T::Corn, 3}}, T::ChickenFeed); }
Recipe RecipesCollection::GetBreadRecipe() { return Recipe({{T::Wheat, 3}}, T::Bread); }
Recipe RecipesCollection::GetApplePieRecipe() { return Recipe({{T::Apple, 2}, {T::Wheat, 3}, {T::Egg, 2}}, T::ApplePie); }
Recipe RecipesCollection::GetPearPieRecipe() { return Recipe({{T::Pear, 2}, {T::Wheat, 3}, {T::Egg, 2}}, T::PearPie); }
Recipe RecipesCollection::GetSoupRecipe() { return Recipe({{T::Potato, 2}, {T::Carrot, 1}}, T::Soup); }
// The plain soup's ingredients plus one SourCream, which itself takes 1 Milk per cooking.
Recipe RecipesCollection::GetSoupWithSourCreamRecipe() {
    return Recipe({{T::Potato, 2}, {T::Carrot, 1}, {T::SourCream, 1}}, T::SoupWithSourCream);
}
Recipe RecipesCollection::GetAppleJuiceRecipe() { return Recipe({{T::Apple, 3}}, T::AppleJuice); }
Recipe RecipesCollection::GetPearJuiceRecipe() { return Recipe({{T::Pear, 3}}, T::PearJuice); }
Recipe RecipesCollection::GetSourCreamRecipe() { return Recipe({{T::Milk, 1}}, T::SourCream); }
Recipe RecipesCollection::GetButterRecipe() { return Recipe({{T::Milk, 2}}, T::Butter); }
Recipe RecipesCollection::GetCheeseRecipe() { return Recipe({{T::Milk, 3}}, T::Cheese); }

}  // namespace oatvale
