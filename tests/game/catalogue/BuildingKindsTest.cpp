// The shipped building rows: every offered kind has all it needs to be offered, bought, named and
// built; the kinds never offered have none of it; the columns that must agree do.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "game/catalogue/BuildingKinds.h"
#include "game/catalogue/PlaceableItemsAllowance.h"
#include "game/content/BuildingTemplates.h"
#include "game/content/CombatTuning.h"
#include "game/content/Models.h"
#include "game/services/EnglishStringCollection.h"
#include "game/services/RussianStringCollection.h"
#include "game/ui/BuilderPanelController.h"
#include "game/ui/CategoryItem.h"

namespace oatvale {
namespace {

using D = DraggableItemType;

// Compares the building table with the code that reads it: tab lookup, builder items, names,
// battle health and templates. TypesOf reduces a list of rows to their kinds in the same order, so
// one vector comparison covers members, order and duplicates. Some tests walk the whole table and
// take in a new row by themselves, while others hold expected lists written by hand that must
// change along with the table. Only the last test builds scene objects, and it registers models
// and templates first.
std::vector<D> TypesOf(const std::vector<const BuildingKind*>& kinds) {
    std::vector<D> types;
    for (const BuildingKind* kind : kinds) types.push_back(kind->type);
    return types;
}

// A row's position is its enum value, so a kind inserted in the enum needs its row at the same
// place in the table.
TEST(BuildingKindsTest, OneRowPerKindInKindOrder) {
    const auto rows = BuildingKinds::All();
    ASSERT_EQ(rows.size(), kDraggableItemTypeNames.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].type, static_cast<D>(i));
        // Addresses are compared, not contents: Of must hand out the table's own row rather than a
        // copy.
        EXPECT_EQ(&BuildingKinds::Of(static_cast<D>(i)), &rows[i]);
        EXPECT_EQ(rows[i].Name(), kDraggableItemTypeNames[i]);
    }
    // One below the first kind, the first past the last, and one far outside. Find answers these
    // with null, while Of throws, so callers with an unchecked value need Find.
    for (D outside : {static_cast<D>(-1), static_cast<D>(14), static_cast<D>(99)}) {
        EXPECT_EQ(BuildingKinds::Find(outside), nullptr);
        EXPECT_THROW(BuildingKinds::Of(outside), std::logic_error);
    }
}

TEST(BuildingKindsTest, OfferedKindsCarryEverythingTheBuilderAndTheShopNeed) {
    const EnglishStringCollection english;
    const RussianStringCollection russian;
    for (const BuildingKind& kind : BuildingKinds::All()) {
        if (!kind.IsOffered()) continue;
        SCOPED_TRACE(std::string(kind.Name()));
        ASSERT_FALSE(kind.steps.empty());
        // Levels must rise strictly, so two steps at one level fail. A kind with a single step has
        // nothing to compare and passes.
        for (size_t i = 1; i < kind.steps.size(); ++i) EXPECT_LT(kind.steps[i - 1].level, kind.steps[i].level);
        EXPECT_NE(kind.picture, CardPicture::None);
        const auto en = english.TextForKey(kind.textKey);
        const auto ru = russian.TextForKey(kind.textKey);
        // This has to be an ASSERT, as the next line dereferences both texts.
        ASSERT_TRUE(en && ru);
        // Equal texts would mean that one language still carries the other's wording.
        EXPECT_NE(*en, *ru);
        // Everything offered but the turret can be improved.
        EXPECT_EQ(kind.improvements != nullptr, kind.type != D::Turret);
    }
}

TEST(BuildingKindsTest, KindsNeverOfferedHaveNoneOfTheOfferColumns) {
    // The list is written out rather than taken from IsOffered, so a kind that becomes offered by
    // mistake fails here instead of moving quietly to the test above.
    for (D type : {D::MainHouse, D::PigFarm, D::SheepFarm, D::Mill}) {
        const BuildingKind& kind = BuildingKinds::Of(type);
        SCOPED_TRACE(ToString(type));
        EXPECT_FALSE(kind.IsOffered());
        EXPECT_EQ(kind.picture, CardPicture::None);
        EXPECT_TRUE(kind.textKey.empty());
        EXPECT_EQ(kind.improvements, nullptr);
        // The house is owned, one and free; the others are never owned.
        EXPECT_EQ(kind.steps.size(), type == D::MainHouse ? 1u : 0u);
    }
    EXPECT_EQ(PlaceableItemsAllowance::GetCost(D::MainHouse, 0), 0);
}

// The builder's tabs and their cards in order, and how each card is pictured.
TEST(BuildingKindsTest, TabsHoldTheirCardsInTheShippedOrder) {
    EXPECT_EQ(TypesOf(BuildingKinds::OfTab(BuilderTab::Gardening)), (std::vector<D>{D::Bed, D::AppleTree, D::PearTree}));
    EXPECT_EQ(TypesOf(BuildingKinds::OfTab(BuilderTab::Farms)), (std::vector<D>{D::ChickenFarm, D::CowFarm}));
    EXPECT_EQ(TypesOf(BuildingKinds::OfTab(BuilderTab::Other)),
              (std::vector<D>{D::Kitchen, D::FeedGenerator, D::DrinksFactory, D::DairyFactory}));
    EXPECT_EQ(TypesOf(BuildingKinds::OfTab(BuilderTab::Defense)), (std::vector<D>{D::Turret}));
    EXPECT_EQ(TypesOf(BuildingKinds::OfTab(BuilderTab::None)), (std::vector<D>{D::MainHouse, D::PigFarm, D::SheepFarm, D::Mill}));
    for (BuilderTab tab : {BuilderTab::Gardening, BuilderTab::Farms, BuilderTab::Other, BuilderTab::Defense}) {
        // Card numbers start again at 0 in each tab: Bed, AppleTree and PearTree are 0, 1 and 2,
        // then ChickenFarm is 0. A card inserted in the middle shifts the numbers after it.
        const auto kinds = BuildingKinds::OfTab(tab);
        for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i]->card, static_cast<int>(i)) << kinds[i]->Name();
    }
    struct Case {
        D type;
        CardPicture picture;
    };
    // These ten are the kinds of the four tabs checked above, 3 + 2 + 4 + 1.
    const Case cases[] = {{D::Bed, CardPicture::Model},           {D::AppleTree, CardPicture::FlatPicture},
                          {D::PearTree, CardPicture::FlatPicture}, {D::ChickenFarm, CardPicture::Model},
                          {D::CowFarm, CardPicture::Model},       {D::DairyFactory, CardPicture::FlatPicture},
                          {D::FeedGenerator, CardPicture::FlatPicture}, {D::Kitchen, CardPicture::FlatPicture},
                          {D::DrinksFactory, CardPicture::FlatPicture}, {D::Turret, CardPicture::CardSprite}};
    for (const Case& c : cases) EXPECT_EQ(BuildingKinds::Of(c.type).picture, c.picture) << ToString(c.type);
}

TEST(BuildingKindsTest, TheBuilderOffersTheRowsItsTabsName) {
    std::vector<D> offered;
    for (const CategoryItem* item : CategoryItem::All()) offered.push_back(item->Type());
    // The order counts as well as the members, so the item list and the allowance's list must
    // change together.
    EXPECT_EQ(offered, PlaceableItemsAllowance::BuildableKinds());
    const Category other = BuilderPanelController::GetOtherCategory();
    ASSERT_EQ(other.CategoryItems().size(), 4u);
    // The category must refer to the shared items themselves, hence the comparison of addresses.
    // Kitchen and DairyFactory are the two ends of the Other tab's order.
    EXPECT_EQ(other.CategoryItems()[0], &CategoryItem::Kitchen());
    EXPECT_EQ(other.CategoryItems()[3], &CategoryItem::DairyFactory());
    // Mill has a row but is never offered, so having a row is not enough to have an item.
    EXPECT_THROW(CategoryItem::Of(D::Mill), std::logic_error);
}

// Goal line and level-up card name a kind by its row's key; a kind without a text by its own name.
TEST(BuildingKindsTest, AKindIsNamedByItsTextKey) {
    const EnglishStringCollection english;
    const RussianStringCollection russian;
    struct Case {
        D type;
        // A reference, so both collections are declared before the cases and outlive them.
        const IStringCollection& texts;
        std::string expected;
    };
    // The cases cover three outcomes: a text in the chosen language, the row's own name where the
    // key is empty (MainHouse stays MainHouse in Russian), and the bare number for 99, which has
    // no row.
    const Case cases[] = {{D::AppleTree, english, "Apple Tree"},   {D::DrinksFactory, english, "Drink Factory"},
                          {D::DrinksFactory, russian, "Завод напитков"}, {D::Bed, russian, "Грядка"},
                          {D::MainHouse, russian, "MainHouse"},     {D::Mill, english, "Mill"},
                          {static_cast<D>(99), english, "99"}};
    for (const Case& c : cases) EXPECT_EQ(CategoryItem::NameOf(c.type, c.texts), c.expected) << ToString(c.type);
}

TEST(BuildingKindsTest, RoleColumnsAgree) {
    std::set<GeneratorTypes> cooked;
    for (const BuildingKind& kind : BuildingKinds::All()) {
        SCOPED_TRACE(std::string(kind.Name()));
        EXPECT_TRUE(kind.footprintCells == 2 || kind.footprintCells == 4);
        // Comparing two booleans checks both directions: a farm without animals fails, and so do
        // animals on another role.
        EXPECT_EQ(kind.animals.has_value(), kind.role == BuildingRole::AnimalFarm);
        EXPECT_EQ(kind.fruit.has_value(), kind.role == BuildingRole::Tree);
        // This check runs one way only: a row with a generator must have the Generator role, but a
        // Generator row without one passes.
        if (kind.generator) {
            EXPECT_EQ(kind.role, BuildingRole::Generator);
            // The generator panel finds the building by what it cooks.
            EXPECT_TRUE(cooked.insert(kind.generator->kind).second);
        }
    }
    // Together with the check for duplicates, this count catches a generator type that no row
    // cooks.
    EXPECT_EQ(cooked.size(), kGeneratorTypesNames.size());
}

TEST(BuildingKindsTest, HealthFollowsTheRole) {
    struct Case {
        D type;
        float health;
    };
    // Kinds of one role share a value, so all four animal farms have 320, even the two never
    // offered. The last case has no row and gets the fallback of 100.
    const Case cases[] = {{D::MainHouse, 900},    {D::Bed, 200},           {D::AppleTree, 240}, {D::PearTree, 240},
                          {D::ChickenFarm, 320},  {D::CowFarm, 320},       {D::PigFarm, 320},   {D::SheepFarm, 320},
                          {D::DairyFactory, 420}, {D::FeedGenerator, 420}, {D::Kitchen, 420},   {D::Mill, 420},
                          {D::DrinksFactory, 420}, {D::Turret, 700},       {static_cast<D>(99), 100}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CombatTuning::BuildingHealth(c.type), c.health) << ToString(c.type);
}

// Every row's template builds, named after its kind (its footprint: GridManagerTest).
TEST(BuildingKindsTest, EveryRowsTemplateBuilds) {
    RegisterModels();
    BuildingTemplates::Register();
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    // Built switched off, so no game hook runs without the managers.
    engine::SceneObject* holder = scene.CreateObject("Holder");
    // The holder goes inactive before the loop, because each building is created under it.
    holder->SetActive(false);
    for (const BuildingKind& kind : BuildingKinds::All()) {
        SCOPED_TRACE(std::string(kind.Name()));
        engine::SceneObject* built = scene.Instantiate(BuildingTemplates::Get(kind.type), holder);
        ASSERT_NE(built, nullptr);
        // Instantiate adds the "(Clone)" suffix, so the template itself bears the plain kind name.
        EXPECT_EQ(built->Name(), std::string(kind.Name()) + "(Clone)");
        // Kinds a farm can own are drawn by their model; the others stand bare.
        EXPECT_EQ(built->Find(BuildingTemplates::kModelChildName) != nullptr, !kind.steps.empty());
    }
}

}  // namespace
}  // namespace oatvale
