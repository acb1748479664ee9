#pragma once
#include <string>
#include <vector>

#include "game/core/DraggableItemType.h"

namespace oatvale {

class IStringCollection;

// A kind of building the builder panel offers, with its name in the language in use.
class CategoryItem {
public:
    const std::string& Name() const { return name; }
    DraggableItemType Type() const { return type; }

    static const CategoryItem& Bed();
    static const CategoryItem& AppleTree();
    static const CategoryItem& PearTree();
    static const CategoryItem& ChickenFarm();
    static const CategoryItem& CowFarm();
    static const CategoryItem& DairyFactory();
    static const CategoryItem& FeedGenerator();
    static const CategoryItem& Kitchen();
    static const CategoryItem& DrinksFactory();
    static const CategoryItem& Turret();
    // The buildable kinds (BuildingKinds rows the builder offers), in kind order.
    static const std::vector<const CategoryItem*>& All();
    // The kind's name in `texts`, by its row's text key; the kind's own name where it has no text.
    static std::string NameOf(DraggableItemType type, const IStringCollection& texts);
    // The card item of an offered kind; any other kind is a broken contract and throws.
    static const CategoryItem& Of(DraggableItemType type);

private:
    CategoryItem(std::string itemName, DraggableItemType itemType) : name(std::move(itemName)), type(itemType) {}
    struct Catalogue;
    static const Catalogue& Instances();
    static Catalogue Named(const IStringCollection& texts);

    std::string name;
    DraggableItemType type;
};

}  // namespace oatvale
