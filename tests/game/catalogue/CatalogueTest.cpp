/*
 * Checks the item catalogue at three stages: the embedded data, the parser that reads such data,
 * and the ProducibleItemsManager component that serves it. The data tests look entries up through
 * Entry and weigh times, prices and XP against recipes and play time. The parse tests expect each
 * fault to be reported with its JSON path. The manager tests start from the embedded list, and
 * some replace it with a small one through SetProducibleItems before looking items up.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/catalogue/ProducibleCatalogue.h"
#include "game/catalogue/ProducibleItemsManager.h"
#include "game/catalogue/RecipesCollection.h"

namespace oatvale {
namespace {

using T = ProducibleItemType;

// Scans in list order and throws when the kind is absent, so a missing entry fails the calling
// test instead of yielding made-up numbers. The returned reference points into the container
// behind Embedded(), which must therefore outlive the call.
const ProducibleItem& Entry(T type) {
    for (const ProducibleItem& item : ProducibleCatalogue::Embedded())
        if (item.ProducibleType == type) return item;
    throw std::runtime_error("no entry for " + ToString(type));
}

// The shipped data: one entry per kind with the agreed production times and sane trading values.
TEST(CatalogueDataTest, HasOneEntryPerKindWithTheAgreedTimes) {
    const std::map<T, int> times = {
        {T::Corn, 120},       {T::Potato, 300},      {T::Wheat, 60},       {T::Carrot, 600},   {T::Egg, 1200},
        {T::Milk, 2400},      {T::Apple, 1800},      {T::Pear, 2700},      {T::CowFeed, 600},  {T::ChickenFeed, 300},
        {T::Bread, 300},      {T::ApplePie, 1800},   {T::PearPie, 2400},   {T::AppleJuice, 900}, {T::PearJuice, 1200},
        {T::SourCream, 900},  {T::Butter, 1500},     {T::Cheese, 2400},    {T::Soup, 900},     {T::SoupWithSourCream, 1500}};
    const auto& catalogue = ProducibleCatalogue::Embedded();
    // Together with the count of 1 per kind below, this proves completeness: 20 entries, no kind
    // twice, and each kind listed in times, which itself has 20 keys. A new kind needs a row in
    // times and a new total here.
    ASSERT_EQ(catalogue.size(), 20u);
    std::map<T, int> seen;
    for (const ProducibleItem& item : catalogue) {
        SCOPED_TRACE(item.GetItemType());
        ++seen[item.ProducibleType];
        // at() throws for a kind that is not in the table, so an unplanned entry fails the test
        // too.
        EXPECT_EQ(item.TimeToProduce, times.at(item.ProducibleType));
        // Buying costs twice what selling brings, so buying an item to sell it again loses half
        // the coins.
        EXPECT_EQ(item.CoinsToBuy, 2 * item.CoinsToSell);
        EXPECT_GT(item.CoinsToSell, 0);
        EXPECT_GT(item.IncreaseOnCollection, 0);
        EXPECT_GT(item.XPForCollection, 0);
        EXPECT_EQ(item.ItemSprite, "Icon_" + item.GetItemType());
        ASSERT_FALSE(item.Templates.empty());
    }
    for (const auto& [type, count] : seen) EXPECT_EQ(count, 1) << ToString(type);
    // The order of the stages is part of the check, since vectors compare element by element.
    EXPECT_EQ(Entry(T::Carrot).Templates,
              (std::vector<std::string>{"Carrot_Stage1", "Carrot_Stage2", "Carrot_Stage3", "Carrot_Ripe"}));
    EXPECT_EQ(Entry(T::Cheese).Templates, std::vector<std::string>{"Cheese_Model"});
}

TEST(CatalogueDataTest, CookingIsWorthMoreThanSellingTheIngredients) {
    std::vector<Recipe> all = RecipesCollection::GetCattleFeedRecipes();
    for (auto list : {RecipesCollection::GetKitchenRecipes(), RecipesCollection::GetDrinksRecipes(),
                      RecipesCollection::GetDairyRecipes()})
        all.insert(all.end(), list.begin(), list.end());
    for (const Recipe& recipe : all) {
        const ProducibleItem& result = Entry(recipe.ResultItemType);
        int ingredients = 0;
        for (const Ingredient& i : recipe.Ingredients) ingredients += i.AmountNeeded * Entry(i.ItemType).CoinsToSell;
        // One production yields IncreaseOnCollection items, so the product is valued for the whole
        // batch, just as the ingredients are valued for their full amounts.
        const int product = result.IncreaseOnCollection * result.CoinsToSell;
        // Demands at least 1.5 times the ingredients' value, written with whole numbers to avoid
        // rounding. Ingredients worth 9 need a product of 14 (28 against 27); 13 would fail (26
        // against 27).
        EXPECT_GE(product * 2, ingredients * 3) << result.GetItemType() << ": " << product << " for " << ingredients;
    }
}

TEST(CatalogueDataTest, FiveBedsBringANewPlayerToLevelTwoWithinTenMinutes) {
    // A minute goes on buying and placing the beds; then every crop is replanted as soon as it is ripe.
    const int playSeconds = 600 - 60;
    int best = 0;
    for (T crop : ProducibleItemsManager::GetAllBedProducibleEnums()) {
        const ProducibleItem& item = Entry(crop);
        // Integer division counts only finished harvests. In 540 s Corn at 120 s ripens 4 times,
        // which makes 20 collections from five beds, while Carrot at 600 s gives none. The best
        // single crop is taken, not a mix.
        best = std::max(best, 5 * (playSeconds / item.TimeToProduce) * item.XPForCollection);
    }
    // 100 XP is where level 2 starts in LevelHelper, so a change to the first level's range must
    // be followed here.
    EXPECT_GE(best, 100);
    // And not within two minutes: the first level should take some play.
    int quick = 0;
    for (T crop : ProducibleItemsManager::GetAllBedProducibleEnums())
        quick = std::max(quick, 5 * (120 / Entry(crop).TimeToProduce) * Entry(crop).XPForCollection);
    EXPECT_LT(quick, 100);
}

TEST(CatalogueParseTest, BadDataIsRefusedWithItsPath) {
    const std::string good =
        R"({"ProducibleType": "Corn", "TimeToProduce": 120, "CoinsToSell": 3, "CoinsToBuy": 6,
            "IncreaseOnCollection": 2, "XPForCollection": 1, "ItemSprite": "Icon_Corn", "Templates": ["Corn_Ripe"]})";
    // Shows that the sample entry is accepted as it stands, so the refusal in the first case below
    // comes from the second item.
    ASSERT_EQ(ProducibleCatalogue::Parse(R"({"items": [)" + good + "]}").size(), 1u);

    struct Case {
        std::string text, message;
    };
    // Several entries have more than one fault, and the expected message fixes which is reported
    // first. An unknown member or an unknown kind is named before the missing TimeToProduce, and
    // an out of range time before the empty Templates could matter.
    const Case cases[] = {
        {R"({"items": [)" + good + R"(, {"ProducibleType": "Corn"}]})", "$.items[1]: missing member \"TimeToProduce\""},
        {R"({"items": [{"ProducibleType": "Corn", "TimeToProduce": 0, "CoinsToSell": 3, "CoinsToBuy": 6,
            "IncreaseOnCollection": 2, "XPForCollection": 1, "ItemSprite": "x", "Templates": []}]})",
         "$.items[0].TimeToProduce: 0 is out of range (at least 1)"},
        {R"({"items": [{"ProducibleType": "Beetroot"}]})", "$.items[0].ProducibleType: unknown item kind \"Beetroot\""},
        {R"({"items": [{"ProducibleType": "Corn", "CoinToSell": 3}]})", "$.items[0]: unknown member \"CoinToSell\""},
        {R"({"items": [{"ProducibleType": "Corn", "TimeToProduce": "120", "CoinsToSell": 3, "CoinsToBuy": 6,
            "IncreaseOnCollection": 2, "XPForCollection": 1, "ItemSprite": "x", "Templates": []}]})",
         "$.items[0].TimeToProduce: expected an integer"},
        {R"({"entries": []})", "$: missing member \"items\""},
    };
    for (const Case& c : cases) {
        try {
            ProducibleCatalogue::Parse(c.text);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Text that is not valid JSON must surface as the same exception type; its message is left
    // open.
    EXPECT_THROW(ProducibleCatalogue::Parse("{\"items\": [}"), std::runtime_error);
}

class ProducibleItemsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared between tests, so it is emptied before the manager is created. Errors
        // found later then belong to this test's own setup or actions.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // The tests read the list without running a frame, so it has to be filled by the time
        // AddComponent returns.
        manager = engine.GetScene().CreateObject("Catalogue")->AddComponent<ProducibleItemsManager>();
    }
    // Sets only what the lookups need. The other numbers stay at 0, as the dump test shows.
    static ProducibleItem Item(T type, int time) {
        ProducibleItem item;
        item.ProducibleType = type;
        item.TimeToProduce = time;
        return item;
    }
    engine::Engine engine;
    ProducibleItemsManager* manager = nullptr;
};

TEST_F(ProducibleItemsManagerTest, StartsWithTheShippedCatalogueInFileOrder) {
    ASSERT_EQ(manager->GetAllProducibleItems().size(), 20u);
    EXPECT_EQ(manager->GetAllProducibleItems().front().ProducibleType, T::Corn);
    EXPECT_EQ(manager->GetProducibleItem(T::SoupWithSourCream).GetItemType(), "SoupWithSourCream");
    EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(ProducibleItemsManagerTest, GroupLookupsRefuseKindsOutsideTheirGroup) {
    EXPECT_EQ(manager->GetAnimalProducibleItem(T::Egg).ProducibleType, T::Egg);
    EXPECT_EQ(manager->GetTreeProducibleItem(T::Pear).ProducibleType, T::Pear);
    EXPECT_EQ(manager->GetBedProducibleItem(T::Carrot).ProducibleType, T::Carrot);
    // Holds a pointer to a const member function, which lets one loop try all three group lookups.
    struct Case {
        const ProducibleItem& (ProducibleItemsManager::*lookup)(ProducibleItemType) const;
        T type;
    };
    const Case cases[] = {{&ProducibleItemsManager::GetBedProducibleItem, T::Egg},
                          {&ProducibleItemsManager::GetBedProducibleItem, T::Apple},
                          {&ProducibleItemsManager::GetAnimalProducibleItem, T::Corn},
                          {&ProducibleItemsManager::GetAnimalProducibleItem, T::ChickenFeed},
                          {&ProducibleItemsManager::GetTreeProducibleItem, T::Milk},
                          {&ProducibleItemsManager::GetTreeProducibleItem, T::AppleJuice}};
    for (const Case& c : cases) {
        try {
            (manager->*c.lookup)(c.type);
            ADD_FAILURE() << "accepted " << ToString(c.type);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Unsupported producible type - " + ToString(c.type));
        }
    }
}

TEST_F(ProducibleItemsManagerTest, LookupsTakeTheFirstEntryAndFailWithoutOne) {
    // Corn appears twice with different times, so the 10 expected below can only come from the
    // first entry.
    manager->SetProducibleItems({Item(T::Corn, 10), Item(T::Egg, 20), Item(T::Corn, 30)});
    EXPECT_EQ(manager->GetProducibleItem(T::Corn).TimeToProduce, 10);
    EXPECT_EQ(manager->GetBedProducibleItem(T::Corn).TimeToProduce, 10);
    // A bed crop without an entry passes the group check and then fails the scan.
    EXPECT_THROW(manager->GetBedProducibleItem(T::Wheat), std::runtime_error);
    // No kind has the value 42. The lookup must throw rather than return some default item.
    EXPECT_THROW(manager->GetProducibleItem(static_cast<T>(42)), std::runtime_error);
    // The list is live.
    manager->GetAllProducibleItems()[0].TimeToProduce = 11;
    EXPECT_EQ(manager->GetProducibleItem(T::Corn).TimeToProduce, 11);
}

TEST_F(ProducibleItemsManagerTest, GroupsAndPlants) {
    EXPECT_EQ(ProducibleItemsManager::GetAllBedProducibleEnums(), (std::vector<T>{T::Corn, T::Carrot, T::Potato, T::Wheat}));
    EXPECT_EQ(ProducibleItemsManager::GetAllAnimalProducibleEnums(), (std::vector<T>{T::Egg, T::Milk}));
    EXPECT_EQ(ProducibleItemsManager::GetAllTreeProducibleEnums(), (std::vector<T>{T::Apple, T::Pear}));
    EXPECT_EQ(ProducibleItemsManager::GetAnimalFeedEnums(), (std::vector<T>{T::CowFeed, T::ChickenFeed}));
    // IsPlant is tied to the numeric values 0 to 3, so reordering the enum would change its
    // answers. The loop also tries values below and above that range.
    for (int v = -2; v <= 20; ++v)
        EXPECT_EQ(ProducibleItemsManager::IsPlant(static_cast<T>(v)), v >= 0 && v <= 3) << v;
}

TEST_F(ProducibleItemsManagerTest, DumpListsTheCatalogueByName) {
    manager->SetProducibleItems({Item(T::ApplePie, 1800)});
    manager->GetAllProducibleItems()[0].CoinsToSell = 140;
    const nlohmann::json dump = manager->DumpState();
    ASSERT_EQ(dump.size(), 1u);
    // Compares the whole object, so an extra member would fail as well: sprite and templates are
    // not part of the dump, and the kind appears as its name rather than its number.
    EXPECT_EQ(dump[0], (nlohmann::json{{"ProducibleType", "ApplePie"}, {"TimeToProduce", 1800}, {"CoinsToSell", 140},
                                       {"CoinsToBuy", 0}, {"IncreaseOnCollection", 0}, {"XPForCollection", 0}}));
}

}  // namespace
}  // namespace oatvale
