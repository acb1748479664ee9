#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "game/core/DraggableItemType.h"
#include "game/core/GeneratorTypes.h"
#include "game/core/ProducibleItemType.h"
#include "game/core/StationType.h"

namespace oatvale {

// What a building of the kind does: it picks the controller its template gets, its combat parts
// and its health (CombatTuning::BuildingHealth).
enum class BuildingRole { MainHouse, Bed, Tree, AnimalFarm, Generator, Turret };

// The builder panel's tab that offers the kind; None for kinds never offered.
enum class BuilderTab { None, Gardening, Farms, Other, Defense };

// How the builder card pictures the kind.
enum class CardPicture {
    None,
    Model,        // the template rendered by the model preview
    FlatPicture,  // the first upright sprite in the template
    CardSprite,   // the picture the card template carries (the turret's)
};

// From player level `level` on, `extra` more buildings are allowed, each costing `price`.
struct AllowanceStep {
    int level;
    int extra;
    int price;
};

// Improvement levels 1 to 5: the production time each one takes off (percent) and its price.
struct ImprovementRow {
    std::array<int, 5> percentages;
    std::array<int, 5> prices;
};

// What a generator cooks, how long its queue is, the emblem over its door (its sprite, which greys
// when it is destroyed) and where its smoke or steam rises while it cooks.
struct GeneratorLook {
    GeneratorTypes kind;
    int maxQueueLength;
    const char* emblem;
    engine::vec3 emblemPosition;
    engine::vec3 smokeOrigin;
    engine::Color smoke;
};

// Everything the game knows about one building kind. Columns a kind has no value for stay empty:
// PigFarm, SheepFarm and Mill are templates only, never offered, never improved. Health is combat
// tuning and goes by the role (CombatTuning::BuildingHealth, beside its reasoning).
struct BuildingKind {
    DraggableItemType type = DraggableItemType::MainHouse;
    BuildingRole role = BuildingRole::MainHouse;
    int footprintCells = 4;  // edge of the square footprint
    // Where the smoke of its ruin starts: over the roof or the crown, so it is seen from the camera.
    float ruinSmokeHeight = 2.2f;
    std::optional<StationType> animals{};       // animal farms
    std::optional<ProducibleItemType> fruit{};  // trees
    const GeneratorLook* generator = nullptr;   // generators with a look of their own
    std::span<const AllowanceStep> steps{};     // empty: a farm never owns one
    const ImprovementRow* improvements = nullptr;
    BuilderTab tab = BuilderTab::None;
    int card = 0;  // place among its tab's cards
    CardPicture picture = CardPicture::None;
    // The card's tile while it has no picture.
    engine::Color tileColour{0.7f, 0.7f, 0.7f, 1};
    // Key of its name in the string collection (IStringCollection::TextForKey); empty: never shown.
    std::string_view textKey{};

    // Template and scene object name.
    std::string_view Name() const { return kDraggableItemTypeNames[static_cast<size_t>(type)]; }
    bool IsOffered() const { return tab != BuilderTab::None; }
};

// The rows, one per DraggableItemType in its order (game/catalogue/BuildingKinds.cpp). Code that
// needs a fact about a kind asks its row rather than switching on the kind.
class BuildingKinds {
public:
    static std::span<const BuildingKind> All();
    // The kind's row, or null for a value outside the enumeration.
    static const BuildingKind* Find(DraggableItemType type);
    // The kind's row; a value outside the enumeration is a broken contract and throws.
    static const BuildingKind& Of(DraggableItemType type);
    // The kinds of a builder tab, in card order.
    static std::vector<const BuildingKind*> OfTab(BuilderTab tab);
};

}  // namespace oatvale
