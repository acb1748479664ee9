/*
 * Holds one constant table of building facts and the lookups that read it. The allowance,
 * improvement and look tables come first, because the rows refer to them by span or pointer
 * instead of copying them. The rows are built on the first call to Rows(), and the lookups then
 * hand out views of that one table or pointers into it, which stay valid until the program exits.
 * A kind's enum value is its index, so finding a row needs no search; only the lookup by tab
 * filters and sorts.
 */
#include "game/catalogue/BuildingKinds.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace oatvale {

namespace {

using T = DraggableItemType;
using R = BuildingRole;

// ---- Allowances: (level, extra, price) ----------------------------------------------------------

constexpr AllowanceStep kMainHouseSteps[] = {{1, 1, 0}};
// Steps must ascend by level, because the allowance sum stops at the first step above the player's
// level. At level 4 a farm may own 5 + 1 + 1 + 2 = 9 beds. The price goes by how many are owned,
// not by level: the first five cost 40 each, the sixth 45, the seventh 50, the eighth and ninth
// 55.
constexpr AllowanceStep kBedSteps[] = {{1, 5, 40}, {2, 1, 45},   {3, 1, 50},   {4, 2, 55},
                                       {8, 1, 85}, {21, 2, 105}, {31, 2, 120}, {41, 2, 150}};
constexpr AllowanceStep kAppleTreeSteps[] = {{1, 1, 200}, {4, 1, 400}, {6, 1, 500}, {11, 1, 600}, {41, 1, 800}};
// The equal prices from level 11 to 30 still need separate steps, since a step's whole extra opens
// at once: a single {11, 5, 600} would allow all five trees at level 11.
constexpr AllowanceStep kPearTreeSteps[] = {{1, 1, 200},  {4, 1, 400},  {6, 1, 500},  {11, 1, 600}, {15, 1, 600},
                                            {20, 1, 600}, {25, 1, 600}, {30, 1, 600}, {41, 1, 800}};
constexpr AllowanceStep kChickenFarmSteps[] = {{1, 1, 200}, {10, 1, 3000}, {15, 1, 6000}, {31, 1, 9000}, {41, 1, 15000}};
// With no step below level 3, the allowance at levels 1 and 2 is 0 and the next growth is reported
// as level 3.
constexpr AllowanceStep kCowFarmSteps[] = {{3, 1, 500}, {10, 1, 3000}, {15, 1, 6000}, {31, 1, 9000}, {41, 1, 15000}};
constexpr AllowanceStep kDairyFactorySteps[] = {{3, 1, 600}, {10, 1, 1300}, {30, 1, 2200}};
constexpr AllowanceStep kFeedGeneratorSteps[] = {{1, 1, 150}, {10, 1, 1200}, {25, 1, 2100}, {41, 1, 3100}};
constexpr AllowanceStep kKitchenSteps[] = {{1, 1, 200}, {10, 1, 1200}, {20, 1, 2100}};
constexpr AllowanceStep kDrinksFactorySteps[] = {{3, 1, 600}, {10, 1, 1300}, {30, 1, 2200}};
constexpr AllowanceStep kTurretSteps[] = {{5, 1, 3200}, {11, 1, 5000}, {20, 1, 6000}, {41, 1, 10000}};

// ---- Improvements, by group ---------------------------------------------------------------------

constexpr ImprovementRow kBedImprovements{{10, 5, 5, 5, 5}, {100, 200, 250, 300, 350}};
// Both tree kinds point at this row, so a change here reaches apple and pear trees alike.
constexpr ImprovementRow kTreeImprovements{{10, 5, 5, 5, 5}, {120, 220, 260, 320, 380}};
// The percentages add up over the levels, so a fully improved farm saves 5 + 3 + 3 + 2 + 2 = 15
// percent, against 30 for the other groups.
constexpr ImprovementRow kFarmImprovements{{5, 3, 3, 2, 2}, {250, 300, 350, 400, 460}};
constexpr ImprovementRow kGeneratorImprovements{{10, 5, 5, 5, 5}, {200, 320, 400, 460, 520}};

// ---- Generator looks ----------------------------------------------------------------------------

constexpr engine::Color kSmoke{0.58f, 0.58f, 0.62f, 0.95f};
constexpr engine::Color kSteam{0.96f, 0.97f, 1, 0.95f};

// The looks are filled by position, and the emblem position comes before the smoke origin; both
// are vectors, so swapping them would still compile. Rows keep the address of a look, so each must
// live as long as the table.
const GeneratorLook kDairyLook{GeneratorTypes::DairyFactory, 2, "Icon_Cheese", {-0.9f, 1.45f, -1.05f}, {1.25f, 1.35f, 0.4f}, kSteam};
const GeneratorLook kFeedLook{GeneratorTypes::Feed, 3, "Icon_CowFeed", {-0.5f, 1.45f, -1.05f}, {1.2f, 2.75f, 0.8f}, kSmoke};
const GeneratorLook kKitchenLook{GeneratorTypes::Kitchen, 3, "Icon_Bread", {-0.6f, 1.5f, -1.2f}, {0.9f, 3.0f, 0.8f}, kSmoke};
const GeneratorLook kDrinksLook{GeneratorTypes::Drink, 2, "Icon_AppleJuice", {-0.6f, 1.45f, -1.05f}, {1.1f, 2.1f, 0.9f}, kSteam};

// ---- The rows, in DraggableItemType order ------------------------------------------------------

const std::array<BuildingKind, kDraggableItemTypeNames.size()>& Rows() {
    // Each row must stand at the index of its enum value, because Find goes by position and does
    // not compare the type; a row out of place would hand one kind another's data. A field left
    // out takes its default from BuildingKind: the Kitchen row names no footprint and gets 4
    // cells. That is also how PigFarm, with no steps, improvements or tab, ends up neither
    // buildable nor improvable.
    static const std::array<BuildingKind, kDraggableItemTypeNames.size()> rows = {{
        // The storehouse every farm starts with; one, free, never in the builder.
        {.type = T::MainHouse, .role = R::MainHouse, .steps = kMainHouseSteps},
        {.type = T::Bed,
         .role = R::Bed,
         .footprintCells = 2,
         .ruinSmokeHeight = 0.4f,
         .steps = kBedSteps,
         .improvements = &kBedImprovements,
         .tab = BuilderTab::Gardening,
         .card = 0,
         .picture = CardPicture::Model,
         .tileColour = {0.60f, 0.42f, 0.26f, 1},
         .textKey = "Bed"},
        {.type = T::AppleTree,
         .role = R::Tree,
         .footprintCells = 2,
         .ruinSmokeHeight = 2.4f,
         .fruit = ProducibleItemType::Apple,
         .steps = kAppleTreeSteps,
         .improvements = &kTreeImprovements,
         .tab = BuilderTab::Gardening,
         .card = 1,
         .picture = CardPicture::FlatPicture,
         .tileColour = {0.42f, 0.70f, 0.30f, 1},
         .textKey = "AppleTree"},
        {.type = T::PearTree,
         .role = R::Tree,
         .footprintCells = 2,
         .ruinSmokeHeight = 2.4f,
         .fruit = ProducibleItemType::Pear,
         .steps = kPearTreeSteps,
         .improvements = &kTreeImprovements,
         .tab = BuilderTab::Gardening,
         .card = 2,
         .picture = CardPicture::FlatPicture,
         .tileColour = {0.62f, 0.76f, 0.28f, 1},
         .textKey = "PearTree"},
        {.type = T::ChickenFarm,
         .role = R::AnimalFarm,
         .ruinSmokeHeight = 0.8f,
         .animals = StationType::ChickenFarm,
         .steps = kChickenFarmSteps,
         .improvements = &kFarmImprovements,
         .tab = BuilderTab::Farms,
         .card = 0,
         .picture = CardPicture::Model,
         .tileColour = {0.95f, 0.74f, 0.35f, 1},
         .textKey = "ChickenFarm"},
        {.type = T::CowFarm,
         .role = R::AnimalFarm,
         .ruinSmokeHeight = 0.8f,
         .animals = StationType::CowFarm,
         .steps = kCowFarmSteps,
         .improvements = &kFarmImprovements,
         .tab = BuilderTab::Farms,
         .card = 1,
         .picture = CardPicture::Model,
         .tileColour = {0.80f, 0.36f, 0.30f, 1},
         .textKey = "CowFarm"},
        {.type = T::PigFarm, .role = R::AnimalFarm, .ruinSmokeHeight = 0.8f, .animals = StationType::PigFarm},
        {.type = T::SheepFarm, .role = R::AnimalFarm, .ruinSmokeHeight = 0.8f, .animals = StationType::SheepFarm},
        {.type = T::DairyFactory,
         .role = R::Generator,
         .generator = &kDairyLook,
         .steps = kDairyFactorySteps,
         .improvements = &kGeneratorImprovements,
         .tab = BuilderTab::Other,
         .card = 3,
         .picture = CardPicture::FlatPicture,
         .tileColour = {0.55f, 0.72f, 0.90f, 1},
         .textKey = "DairyFactory"},
        {.type = T::FeedGenerator,
         .role = R::Generator,
         .generator = &kFeedLook,
         .steps = kFeedGeneratorSteps,
         .improvements = &kGeneratorImprovements,
         .tab = BuilderTab::Other,
         .card = 1,
         .picture = CardPicture::FlatPicture,
         .tileColour = {0.78f, 0.66f, 0.40f, 1},
         .textKey = "FeedGenerator"},
        {.type = T::Kitchen,
         .role = R::Generator,
         .generator = &kKitchenLook,
         .steps = kKitchenSteps,
         .improvements = &kGeneratorImprovements,
         .tab = BuilderTab::Other,
         .card = 0,
         .picture = CardPicture::FlatPicture,
         .tileColour = {0.90f, 0.52f, 0.36f, 1},
         .textKey = "Kitchen"},
        // A bare generator: no look, no recipes.
        {.type = T::Mill, .role = R::Generator},
        {.type = T::DrinksFactory,
         .role = R::Generator,
         .generator = &kDrinksLook,
         .steps = kDrinksFactorySteps,
         .improvements = &kGeneratorImprovements,
         .tab = BuilderTab::Other,
         .card = 2,
         .picture = CardPicture::FlatPicture,
         .tileColour = {0.52f, 0.56f, 0.88f, 1},
         .textKey = "DrinksFactory"},
        {.type = T::Turret,
         .role = R::Turret,
         .footprintCells = 2,
         .ruinSmokeHeight = 1.6f,
         .steps = kTurretSteps,
         .tab = BuilderTab::Defense,
         .card = 0,
         .picture = CardPicture::CardSprite,
         .tileColour = {0.55f, 0.58f, 0.62f, 1},
         .textKey = "Turret"},
    }};
    return rows;
}

}  // namespace

std::span<const BuildingKind> BuildingKinds::All() { return Rows(); }

const BuildingKind* BuildingKinds::Find(DraggableItemType type) {
    // The check has to come before the cast, as a value outside the enumeration would index past
    // the array.
    return IsDefined(type) ? &Rows()[static_cast<size_t>(type)] : nullptr;
}

const BuildingKind& BuildingKinds::Of(DraggableItemType type) {
    if (const BuildingKind* kind = Find(type)) return *kind;
    throw std::logic_error("No building kind " + ToString(type));
}

// The vector is new on each call, but its pointers lead into the shared table. BuilderTab::None is
// a valid argument too and gives the kinds that are never offered.
std::vector<const BuildingKind*> BuildingKinds::OfTab(BuilderTab tab) {
    std::vector<const BuildingKind*> kinds;
    for (const BuildingKind& kind : Rows())
        if (kind.tab == tab) kinds.push_back(&kind);
    // Row order is not card order: the Other tab is collected as DairyFactory 3, FeedGenerator 1,
    // Kitchen 0, DrinksFactory 2 and leaves as Kitchen, FeedGenerator, DrinksFactory,
    // DairyFactory. Kinds with equal card numbers keep their row order.
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto* a, const auto* b) { return a->card < b->card; });
    return kinds;
}

}  // namespace oatvale
