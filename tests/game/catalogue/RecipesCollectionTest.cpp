/*
 * Pins the recipe lists of the four generators, including their order and amounts, and checks that
 * callers receive independent copies.
 */
#include <gtest/gtest.h>

#include "game/catalogue/RecipesCollection.h"

namespace oatvale {
namespace {

using T = ProducibleItemType;

TEST(RecipesCollectionTest, EveryGeneratorCooksItsRecipesInListOrder) {
    // Equality covers list order, ingredient order, amounts and result, so swapping two recipes
    // fails just as a changed amount does.
    const std::vector<Recipe> feed = {Recipe({{T::Corn, 2}, {T::Wheat, 3}}, T::CowFeed), Recipe({{T::Corn, 3}}, T::ChickenFeed)};
    const std::vector<Recipe> kitchen = {
        Recipe({{T::Wheat, 3}}, T::Bread),
        Recipe({{T::Apple, 2}, {T::Wheat, 3}, {T::Egg, 2}}, T::ApplePie),
        Recipe({{T::Pear, 2}, {T::Wheat, 3}, {T::Egg, 2}}, T::PearPie),
        Recipe({{T::Potato, 2}, {T::Carrot, 1}}, T::Soup),
        Recipe({{T::Potato, 2}, {T::Carrot, 1}, {T::SourCream, 1}}, T::SoupWithSourCream)};
    const std::vector<Recipe> drinks = {Recipe({{T::Apple, 3}}, T::AppleJuice), Recipe({{T::Pear, 3}}, T::PearJuice)};
    const std::vector<Recipe> dairy = {Recipe({{T::Milk, 1}}, T::SourCream), Recipe({{T::Milk, 2}}, T::Butter),
                                       Recipe({{T::Milk, 3}}, T::Cheese)};
    EXPECT_EQ(RecipesCollection::GetCattleFeedRecipes(), feed);
    EXPECT_EQ(RecipesCollection::GetKitchenRecipes(), kitchen);
    EXPECT_EQ(RecipesCollection::GetDrinksRecipes(), drinks);
    EXPECT_EQ(RecipesCollection::GetDairyRecipes(), dairy);
}

TEST(RecipesCollectionTest, EachCallGivesFreshRecipesThatCallersMayChange) {
    std::vector<Recipe> first = RecipesCollection::GetDairyRecipes();
    // Changes both a nested amount and the length of the list. If the lists were shared, the next
    // call would show 99 or only two recipes; it must still give an amount of 1 and three recipes.
    first[0].Ingredients[0].AmountNeeded = 99;
    first.pop_back();
    const std::vector<Recipe> second = RecipesCollection::GetDairyRecipes();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].Ingredients[0].AmountNeeded, 1);
    EXPECT_EQ(second, RecipesCollection::GetDairyRecipes());
}

}  // namespace
}  // namespace oatvale
