/*
 * Holds one named item for each building the builder offers, in a static catalogue made on first
 * use. All goes through Instances, and Of and the named getters go through All, so any of these
 * calls also brings the names up to date with the language in use.
 */
#include "game/ui/CategoryItem.h"

#include <stdexcept>

#include "game/catalogue/BuildingKinds.h"
#include "game/services/IStringCollection.h"
#include "game/ui/InterfaceTexts.h"

namespace oatvale {

struct CategoryItem::Catalogue {
    // One per kind the builder offers, in kind order; never reallocated, so pointers to them hold.
    std::vector<CategoryItem> items;
    // Pointers to the entries of items, in the same order, kept ready so that All can hand out one
    // list by reference.
    std::vector<const CategoryItem*> all;
};

const CategoryItem::Catalogue& CategoryItem::Instances() {
    static Catalogue catalogue = Named(InterfaceTexts::Strings());
    // Named again when the language in use changes (a test process plays both); the items stay
    // where they are, so references to them hold.
    const IStringCollection& s = InterfaceTexts::Strings();
    // Reading front needs at least one offered kind in the catalogue.
    if (catalogue.items.front().name != NameOf(catalogue.items.front().type, s))
        for (CategoryItem& item : catalogue.items) item.name = NameOf(item.type, s);
    return catalogue;
}

CategoryItem::Catalogue CategoryItem::Named(const IStringCollection& s) {
    Catalogue catalogue;
    for (const BuildingKind& kind : BuildingKinds::All())
        if (kind.IsOffered()) catalogue.items.push_back(CategoryItem(NameOf(kind.type, s), kind.type));
    // The pointers are taken in a second loop, once items is complete: a push_back in the first
    // may move the elements and leave earlier pointers dangling.
    for (const CategoryItem& item : catalogue.items) catalogue.all.push_back(&item);
    // Returning the local moves the vector or builds it in place, so the elements keep their
    // addresses. A copied Catalogue would have pointers into the old one.
    return catalogue;
}

std::string CategoryItem::NameOf(DraggableItemType type, const IStringCollection& texts) {
    const BuildingKind* kind = BuildingKinds::Find(type);
    if (kind && !kind->textKey.empty())
        if (std::optional<std::string> text = texts.TextForKey(kind->textKey)) return *text;
    // Reached when the type has no row, when the row has no text key, or when the collection lacks
    // a text for the key.
    return ToString(type);
}

const CategoryItem& CategoryItem::Of(DraggableItemType type) {
    for (const CategoryItem* item : All())
        if (item->Type() == type) return *item;
    throw std::logic_error(ToString(type) + " is not offered by the builder");
}

const CategoryItem& CategoryItem::Bed() { return Of(DraggableItemType::Bed); }
const CategoryItem& CategoryItem::AppleTree() { return Of(DraggableItemType::AppleTree); }
const CategoryItem& CategoryItem::PearTree() { return Of(DraggableItemType::PearTree); }
const CategoryItem& CategoryItem::ChickenFarm() { return Of(DraggableItemType::ChickenFarm); }
const CategoryItem& CategoryItem::CowFarm() { return Of(DraggableItemType::CowFarm); }
const CategoryItem& CategoryItem::DairyFactory() { return Of(DraggableItemType::DairyFactory); }
const CategoryItem& CategoryItem::FeedGenerator() { return Of(DraggableItemType::FeedGenerator); }
const CategoryItem& CategoryItem::Kitchen() { return Of(DraggableItemType::Kitchen); }
const CategoryItem& CategoryItem::DrinksFactory() { return Of(DraggableItemType::DrinksFactory); }
const CategoryItem& CategoryItem::Turret() { return Of(DraggableItemType::Turret); }

const std::vector<const CategoryItem*>& CategoryItem::All() { return Instances().all; }

}  // namespace oatvale
